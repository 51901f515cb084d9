#pragma once
/// Replacing a file so that a crash or a full disk never leaves it truncated.

#include <filesystem>
#include <string_view>

namespace Velmora {

/// Writes the bytes to a new temporary file in the target's folder, flushes it to the
/// disk and renames it over the target, so that readers see either the old file or the
/// complete new one. An existing target's permissions are kept. On failure the
/// temporary file is removed, the target is untouched, and FileError names the target.
void replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace Velmora
