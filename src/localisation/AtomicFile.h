#pragma once
/// Replacing a file so that a crash or a full disk never leaves it truncated.

#include <filesystem>
#include <string_view>

namespace Velmora {

/// Writes the bytes to a new temporary file in the target's folder, flushes it to the
/// disk and renames it over the target, so that readers see either the old file or the
/// complete new one. An existing target's permissions are kept. On failure the
/// temporary file is removed, the target is untouched, and FileError names the target.
///
/// A target that is a link has its final target replaced and the link kept. An existing
/// target whose permission bits do not let this user write it (a read-only file, or one
/// owned by another user without write permission for us) is refused with FileError and
/// kept, even where the folder would allow the rename (and even for root).
void replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

/// The temporary files of replaceFileAtomically are named TARGET.tmp.PID.N. Removes those
/// in `folder` whose name starts with `prefix` and that an interrupted save or seeding left
/// behind: their process is gone (or is this one, which is not saving while it starts), or
/// they are older than an hour (a process id that has since been reused). Other files,
/// links and folders are never touched. Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder, std::string_view prefix);

} // namespace Velmora
