/*
 * Saves a file by building the complete new version beside it and renaming that into place. A save
 * resolves links, checks the permission bits, then writes, flushes and closes the temporary file
 * before the rename, and flushes the folder last. TemporaryFile removes the unfinished file when a
 * step throws. What a killed process leaves behind is found again by removeStaleTemporaries, which
 * reads the process id back out of the file name, so the name pattern is shared by both halves.
 */
#include "localisation/AtomicFile.h"

#include "localisation/TranslationErrors.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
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
            // The mode is cut down by the process umask, and a target that does not exist yet ends
            // up with just that. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
            m_fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_path = std::move(candidate);
                return;
            }
            // Only a name already taken is worth another try with the next counter; other errors
            // would simply repeat.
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
        // Given up before the call, so that the destructor does not close the same number again
        // after a failure; by then it may belong to another file.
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
        // A write may take only part of the data: if 4096 of 10000 bytes went out, the next round
        // sends the remaining 5904. Empty input writes nothing and gives an empty file.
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

// Judged from the permission bits, not access(): root passes access() for any file, and a
// file someone made read-only is kept whoever runs the app.
bool permitsWriting(const struct stat& st) {
    // As in the POSIX rules, the first matching class decides alone: our own file with mode 0464
    // is refused although its group may write.
    if (st.st_uid == ::geteuid()) {
        return (st.st_mode & S_IWUSR) != 0;
    }
    if (st.st_gid == ::getegid()) {
        return (st.st_mode & S_IWGRP) != 0;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(0, ::getgroups(0, nullptr))));
    if (!groups.empty() && ::getgroups(static_cast<int>(groups.size()), groups.data()) >= 0 &&
        std::find(groups.begin(), groups.end(), st.st_gid) != groups.end()) {
        return (st.st_mode & S_IWGRP) != 0;
    }
    return (st.st_mode & S_IWOTH) != 0;
}

// TARGET.tmp.PID.N: the process id, or nothing when the name is not one of ours.
std::optional<long> temporaryOwner(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return std::nullopt;
    }
    // The last marker counts, since the target's own name may contain one. With prefix "es",
    // "es.json.tmp.4321.7" leaves "4321.7" and yields 4321.
    const std::size_t at = name.rfind(".tmp.");
    if (at == std::string_view::npos || at < prefix.size()) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(at + 5);
    const std::size_t dot = rest.find('.');
    // Empty parts are refused here because the digit test below accepts an empty string.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) {
        return std::nullopt;
    }
    const auto digits = [](std::string_view d) {
        // Twelve digits at most keep std::stol within a 64-bit long.
        return d.size() <= 12 &&
               std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(rest.substr(0, dot)) || !digits(rest.substr(dot + 1))) {
        return std::nullopt;
    }
    return std::stol(std::string(rest.substr(0, dot)));
}

} // namespace

int removeStaleTemporaries(const std::filesystem::path& folder, std::string_view prefix) {
    constexpr auto kMaxAge = std::chrono::hours(1);
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::optional<long> owner = temporaryOwner(name, prefix);
        std::error_code typeError;
        // Links are tested separately because is_regular_file follows them and would accept a link
        // to a file.
        if (!owner || entry.is_symlink(typeError) || !entry.is_regular_file(typeError)) {
            continue;
        }
        // Zero is caught before kill, where it would address the whole process group. Only ESRCH
        // proves the process gone; EPERM means it runs under another user, so its file is kept
        // until it is too old.
        const bool gone = *owner == ::getpid() || *owner <= 0 ||
                          (::kill(static_cast<pid_t>(*owner), 0) != 0 && errno == ESRCH);
        const auto written = std::filesystem::last_write_time(entry.path(), typeError);
        // If the time cannot be read, the file does not count as old.
        const bool old =
            !typeError && std::filesystem::file_time_type::clock::now() - written > kMaxAge;
        if ((gone || old) && ::unlink(entry.path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

namespace {

// The file a save replaces: a link's final target, so that the link stays a link.
std::filesystem::path finalTarget(const std::filesystem::path& target) {
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error)) {
        return target;
    }
    // Renaming over the link would replace the link itself, so the save works on the file behind
    // it. canonical fails when that file is missing.
    std::filesystem::path resolved = std::filesystem::canonical(target, error);
    if (error) {
        throw FileError(target, "it is a link to a missing file (" + error.message() +
                                    "); the link is kept, nothing was written");
    }
    return resolved;
}

} // namespace

void replaceFileAtomically(const std::filesystem::path& linkOrTarget, std::string_view bytes) {
    const std::filesystem::path target = finalTarget(linkOrTarget);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // Has to be checked explicitly: rename needs write permission on the folder, not on the file
    // it replaces.
    if (exists && S_ISREG(existing.st_mode) && !permitsWriting(existing)) {
        throw FileError(linkOrTarget, "the file is not writable for this user (read-only, or "
                                      "owned by another user); it is kept as it is");
    }
    TemporaryFile temporary(target);
    // Set before the rename, so that the new file already has the old permission bits when it
    // appears under the target's name.
    if (exists && S_ISREG(existing.st_mode)) {
        ::fchmod(temporary.fd(), existing.st_mode & 07777);
    }

    writeAll(temporary.fd(), bytes, target);
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(temporary.fd()) != 0) {
        throw FileError(target, "flush to disk failed: " + lastError());
    }
    if (!temporary.closeChecked()) {
        throw FileError(target, "close failed: " + lastError());
    }
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
        throw FileError(target, "cannot replace: " + lastError());
    }
    // From here the temporary name no longer exists, so the destructor must not unlink it.
    temporary.markRenamed();
    syncFolder(target.parent_path());
}

} // namespace Velmora
