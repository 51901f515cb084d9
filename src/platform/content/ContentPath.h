#pragma once
/// The one confinement check for files that content names: a path relative to the content
/// folder is checked lexically (not empty, not absolute, no "..", no '\\' or NUL), then
/// resolved with its links (canonical) and accepted only when the file it leads to is a
/// regular file strictly inside the content folder. Scenes, templates, pictures, sounds,
/// animations, materials (through the asset database) and meshes and their buffers and
/// images (through the renderer) are all opened through it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

/// Checks a content path lexically and normalises it ("a/./b.txt" gives "a/b.txt"); false
/// with the reason in `problem` when it is refused. Links are checked by confineToContent.
bool normaliseContentPath(std::string_view relativePath, std::string& normal, std::string& problem);

/// The canonical absolute path of the existing regular file `relativePath` inside the
/// content folder `canonicalRoot` (itself canonical); nothing, with the reason in
/// `problem` ("it leads to '/etc/passwd', outside the content folder; ..."), when the path
/// is refused, missing, a link out of the folder, or not a regular file. Never logs.
std::optional<std::filesystem::path> confineToContent(const std::filesystem::path& canonicalRoot,
                                                      std::string_view relativePath,
                                                      std::string& problem);

/// True when `path` lies strictly below `root`; both canonical.
bool isInsideFolder(const std::filesystem::path& root, const std::filesystem::path& path);

} // namespace rt
