/*
 * Decides whether a path named by content may be opened, and as which file. confineToContent first
 * has normaliseContentPath check the text alone, then joins the result to the root, resolves links
 * on disk and lets isInsideFolder compare the real location. Both stages are needed, because the
 * text can't show where a link leads.
 */
#include "platform/content/ContentPath.h"

#include <algorithm>
#include <system_error>

namespace rt {

namespace fs = std::filesystem;

namespace {
std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}
} // namespace

bool isInsideFolder(const fs::path& root, const fs::path& path) {
    // Compares whole path components, not characters: /data/content2/a isn't inside /data/content,
    // though the strings share a prefix. Equal paths give false, since nothing is left of path
    // after the root.
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end() && pathAt != path.end();
}

bool normaliseContentPath(std::string_view relativePath, std::string& normal,
                          std::string& problem) {
    if (relativePath.empty()) {
        problem = "the path is empty; give a path relative to the content folder";
        return false;
    }
    if (relativePath.find('\0') != std::string_view::npos) {
        problem = "the path contains a NUL character";
        return false;
    }
    if (relativePath.find('\\') != std::string_view::npos) {
        problem = "the path contains '\\'; separate folders with '/'";
        return false;
    }
    const fs::path path(relativePath);
    if (path.is_absolute() || path.has_root_path()) {
        problem = "absolute paths are not allowed; give a path relative to the content folder";
        return false;
    }
    // Checked before normalising, which would turn "a/../b" into "b" and hide the "..". A name
    // such as "a..b" is a different component and passes.
    for (const fs::path& part : path) {
        if (part == "..") {
            problem = "'..' is not allowed in content paths; give a path inside the content "
                      "folder";
            return false;
        }
    }
    normal = path.lexically_normal().generic_string();
    // "." stays ".", while "a/" and "a/." both end in a slash after normalising.
    if (normal == "." || normal.empty() || normal.back() == '/') {
        problem = "the path names a folder, not a file";
        return false;
    }
    return true;
}

std::optional<fs::path> confineToContent(const fs::path& canonicalRoot,
                                         std::string_view relativePath, std::string& problem) {
    std::string normal;
    if (!normaliseContentPath(relativePath, normal, problem)) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::path absolute = canonicalRoot / normal;
    fs::path canonical = fs::canonical(absolute, error);
    if (error) {
        // canonical fails for a missing file and for a dangling link alike; is_symlink looks at
        // the entry itself without following it, which tells the two apart for the message.
        problem = fs::is_symlink(absolute, error)
                      ? "it is a link to a missing file; remove the link or restore its target"
                      : "no such file in the content folder " + inQuotes(canonicalRoot.string()) +
                            "; check the spelling or add the file";
        return std::nullopt;
    }
    // Needs a canonical root: if the root itself went through a link, its components wouldn't
    // match those of the resolved file.
    if (!isInsideFolder(canonicalRoot, canonical)) {
        problem = "it leads to " + inQuotes(canonical.string()) +
                  ", outside the content folder; put the file itself in the content folder";
        return std::nullopt;
    }
    if (!fs::is_regular_file(canonical, error)) {
        problem = "it is not a regular file";
        return std::nullopt;
    }
    return canonical;
}

} // namespace rt
