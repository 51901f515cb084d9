#include "localisation/AtomicFile.h"

#include "localisation/TranslationErrors.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Velmora {

namespace {

std::string lastError() {
    return std::strerror(errno);
}

// Owns the temporary file until it has been renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        // A name of our own beside the target keeps the rename within one file system;
        // O_EXCL plus a counter avoids taking over a file that someone else owns.
        static unsigned counter = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path candidate = target;
            candidate += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
            m_fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_path = std::move(candidate);
                return;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        throw FileError(target, "cannot create a temporary file beside it: " + lastError());
    }

    ~TemporaryFile() {
        closeFile();
        if (!m_renamed && !m_path.empty()) {
            ::unlink(m_path.c_str());
        }
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return m_fd; }
    const std::filesystem::path& path() const { return m_path; }
    void closeFile() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    bool closeChecked() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }
    void markRenamed() { m_renamed = true; }

private:
    int m_fd = -1;
    std::filesystem::path m_path;
    bool m_renamed = false;
};

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& target) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(target, "write failed: " + lastError());
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void syncFolder(const std::filesystem::path& folder) {
    // Makes the rename itself durable; a folder that cannot be opened only loses that.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    TemporaryFile temporary(target);

    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::fchmod(temporary.fd(), existing.st_mode & 07777);
    }

    writeAll(temporary.fd(), bytes, target);
    if (::fsync(temporary.fd()) != 0) {
        throw FileError(target, "flush to disk failed: " + lastError());
    }
    if (!temporary.closeChecked()) {
        throw FileError(target, "close failed: " + lastError());
    }
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
        throw FileError(target, "cannot replace: " + lastError());
    }
    temporary.markRenamed();
    syncFolder(target.parent_path());
}

} // namespace Velmora
