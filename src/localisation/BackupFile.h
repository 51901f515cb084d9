#pragma once
/// Keeping the previous version of a file under a backup name before it is replaced.

#include <filesystem>

namespace Velmora {

/// Makes `backup` a second name of the file's current content, failing when `backup`
/// exists already: never replaces it, unlike a plain rename. A hard link where the file
/// system has them, else a copy created exclusively and flushed to the disk. The file
/// itself stays in place, so a save that fails after the backup still leaves it whole.
/// Throws FileError naming the backup ("exists already") or the file.
void keepBackup(const std::filesystem::path& file, const std::filesystem::path& backup);

} // namespace Velmora
