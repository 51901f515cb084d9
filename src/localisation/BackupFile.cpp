/*
 * Gives a file's current content a second name, first by a hard link and, where the link call
 * reports that it cannot make one, by a flushed copy. Both routes refuse an existing backup name
 * in the same system call that creates it, so no separate check can go stale. After a link, both
 * names share one content, so the file must then be replaced, not rewritten in place.
 */
#include "localisation/BackupFile.h"

#include "localisation/TextEncoding.h"
#include "localisation/TranslationErrors.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace Velmora {

namespace {

std::string lastError() {
    return std::strerror(errno);
}

[[noreturn]] void throwExists(const std::filesystem::path& backup) {
    throw FileError(backup, "the backup name exists already; nothing was saved (wait a second "
                            "and save again, or move the earlier backup away)");
}

void copyExclusively(const std::filesystem::path& file, const std::filesystem::path& backup) {
    // Read before the backup is created, so that a failed read leaves no empty backup behind.
    const std::string bytes = readFileBytes(file);
    const int fd = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) {
            throwExists(backup);
        }
        throw FileError(backup, "cannot create the backup: " + lastError());
    }
    std::string_view rest = bytes;
    bool ok = true;
    while (ok && !rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        ok = written > 0;
        if (ok) {
            // A write may take fewer bytes than offered: 4 of 10 written leaves 6 for the next
            // turn.
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    // Saved now because the close below can change errno.
    const std::string writeError = ok ? std::string() : lastError();
    ok = ok && ::fsync(fd) == 0;
    // The close comes first in the condition so that the descriptor is released even after a
    // failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        const std::string why = writeError.empty() ? lastError() : writeError;
        ::unlink(backup.c_str());
        throw FileError(backup, "cannot write the backup: " + why);
    }
}

} // namespace

void keepBackup(const std::filesystem::path& file, const std::filesystem::path& backup) {
    if (::link(file.c_str(), backup.c_str()) == 0) {
        return;
    }
    switch (errno) {
    case EEXIST:
        // Does not return, so control cannot run on into the copying cases.
        throwExists(backup);
    case EPERM:
    case ENOTSUP:
    case EXDEV:
    case EMLINK:
        // File systems without hard links (FAT on removable storage, some overlays).
        copyExclusively(file, backup);
        return;
    default:
        throw FileError(backup, "cannot keep the backup of " + file.string() + ": " + lastError());
    }
}

} // namespace Velmora
