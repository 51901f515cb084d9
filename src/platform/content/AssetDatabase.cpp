/*
 * Finds content files once, when the database is built, and loads them on request through loaders
 * registered by kind. The constructor walks the folder into m_files, or into m_ignored with the
 * reason a JSON file was left out. A JSON file's kind comes from its own top-level field, another
 * file's from the path matchers of the registered loaders. tryLoad normalises the path, looks in
 * the cache, the index and the registry, checks confinement again, then runs the loader and caches
 * the result. Refusals travel back as text, which load and resolve log.
 */
#include "platform/content/AssetDatabase.h"

#include "platform/content/ContentPath.h"
#include "platform/content/TextAsset.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

namespace rt {

namespace fs = std::filesystem;

namespace {

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string lowercase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    // The length test comes first because substr would throw for a suffix longer than the text.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isJsonPath(std::string_view relative) {
    return endsWith(lowercase(relative), ".json");
}

/// Kinds are short lowercase ids, so that they read the same in every file and in code.
bool isValidKind(std::string_view kind) {
    constexpr std::size_t kMaxKindLength = 64;
    if (kind.empty() || kind.size() > kMaxKindLength) {
        return false;
    }
    return std::all_of(kind.begin(), kind.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

/// Reads a JSON document only as far as its top-level "kind" field: scenes can be large,
/// and indexing must not pay for parsing every one of them. The rest of the document is
/// validated by the loader of its kind.
class KindReader {
public:
    using json = nlohmann::json;

    // Pending is left standing when the document ends without a top-level kind, or when nothing
    // was parsed at all.
    enum class Result { Pending, Found, NotAnObject, NotAString, SyntaxError };

    Result result() const { return m_result; }
    const std::string& kind() const { return m_kind; }
    const std::string& syntaxError() const { return m_syntaxError; }

    // These are the callbacks of the library's SAX parser: returning true goes on, false ends the
    // parse at once.
    bool null() { return scalar(); }
    bool boolean(bool) { return scalar(); }
    bool number_integer(json::number_integer_t) { return scalar(); }
    bool number_unsigned(json::number_unsigned_t) { return scalar(); }
    bool number_float(json::number_float_t, const json::string_t&) { return scalar(); }
    bool binary(json::binary_t&) { return scalar(); }
    bool string(json::string_t& value) {
        // At depth 0 the whole document is this one value, so it can't have a kind field.
        if (m_depth == 0) {
            return stop(Result::NotAnObject);
        }
        if (m_kindIsNext) {
            m_kind = value;
            return stop(Result::Found);
        }
        return true;
    }
    bool start_object(std::size_t) { return open(); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) {
        // Opening a top-level array would put its objects at depth 2, and the file would be
        // reported as lacking the field rather than as not being an object.
        if (m_depth == 0) {
            return stop(Result::NotAnObject);
        }
        return open();
    }
    bool end_array() { return close(); }
    bool key(json::string_t& name) {
        // Only keys of the outermost object count. In {"a": {"kind": "x"}, "kind": "y"} the inner
        // key is seen at depth 2 and skipped, and y is found. The flag needs no other reset, since
        // whatever value follows it ends the parse.
        m_kindIsNext = m_depth == 1 && name == "kind";
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // An error after the kind is never seen, because finding the kind has already ended the
        // parse.
        m_syntaxError = error.what();
        return stop(Result::SyntaxError);
    }

private:
    bool scalar() {
        if (m_depth == 0) {
            return stop(Result::NotAnObject);
        }
        return m_kindIsNext ? stop(Result::NotAString) : true;
    }
    bool open() {
        if (m_kindIsNext) {
            return stop(Result::NotAString);
        }
        ++m_depth;
        return true;
    }
    bool close() {
        --m_depth;
        return true;
    }
    bool stop(Result result) {
        m_result = result;
        return false;
    }

    int m_depth = 0;
    bool m_kindIsNext = false;
    Result m_result = Result::Pending;
    std::string m_kind;
    std::string m_syntaxError;
};

bool readBytes(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::shared_ptr<Asset> loadText(const AssetSource& source) {
    return std::make_shared<TextAsset>(source);
}

} // namespace

AssetDatabase::AssetDatabase(const fs::path& root) {
    // Registered before the folder is looked at, so the text loader is there even if the folder
    // can't be opened.
    registerLoader(AssetKinds::kText, {".txt", ".xml", ".csv", ".md"}, loadText);

    std::error_code error;
    // The canonical root has its links resolved, as have the link targets that index compares with
    // it.
    m_root = fs::canonical(root, error);
    if (error || !fs::is_directory(m_root, error)) {
        Log::error("Content folder {} is not a folder that can be read; no asset can be loaded. "
                   "Give the path of the content folder (the one holding resources/ and scenes/).",
                   inQuotes(root.string()));
        // A failed canonical leaves an empty path; the path as given is restored so that confine
        // can name it.
        m_root = root;
        return;
    }
    m_open = true;
    index();
}

// [SECTION] Loaders

void AssetDatabase::registerLoader(AssetKind kind, Loader loader) {
    // An empty matcher is skipped by kindOfNormal, so such a kind is reached only through the
    // "kind" field of a JSON file.
    registerLoader(kind, Matcher{}, std::move(loader));
}

void AssetDatabase::registerLoader(AssetKind kind, const std::vector<std::string>& extensions,
                                   Loader loader) {
    assert(!extensions.empty() && "give at least one extension, or register a JSON kind");
    std::vector<std::string> suffixes;
    for (const std::string& extension : extensions) {
        assert(!extension.empty() && extension != "." && "an extension cannot be empty");
        // "OGG" becomes ".ogg": lowercase, with the dot added when it is missing.
        std::string suffix = lowercase(extension);
        if (suffix.front() != '.') {
            suffix.insert(suffix.begin(), '.');
        }
        assert(suffix != ".json" && "JSON files name their own kind; register without extension");
        suffixes.push_back(std::move(suffix));
    }
    Matcher matcher = [suffixes = std::move(suffixes)](std::string_view relativePath) {
        const std::string path = lowercase(relativePath);
        // Compared as endings of the whole path, so an extension with two dots works: ".scene.txt"
        // matches "a/Main.Scene.TXT".
        return std::any_of(suffixes.begin(), suffixes.end(),
                           [&](const std::string& suffix) { return endsWith(path, suffix); });
    };
    registerLoader(kind, std::move(matcher), std::move(loader));
}

void AssetDatabase::registerLoader(AssetKind kind, Matcher matcher, Loader loader) {
    assert(isValidKind(kind) && "kinds are short lowercase ids: a-z, 0-9, '_', '-'");
    assert(loader && "a loader is required");
    // A kind has at most one loader. Registering it again replaces the old one and puts the new
    // one last, where kindOfNormal looks first.
    std::erase_if(m_loaders, [&](const Registration& r) { return r.kind == kind; });
    m_loaders.push_back({std::string(kind), std::move(matcher), std::move(loader)});
}

bool AssetDatabase::hasLoader(AssetKind kind) const {
    return registration(kind) != nullptr;
}

// The pointer goes into m_loaders and is good only until the next registration.
const AssetDatabase::Registration* AssetDatabase::registration(AssetKind kind) const {
    for (const Registration& r : m_loaders) {
        if (r.kind == kind) {
            return &r;
        }
    }
    return nullptr;
}

// [SECTION] Paths

std::string AssetDatabase::nameOf(std::string_view relativePath) {
    const std::size_t slash = relativePath.find_last_of('/');
    std::string_view file =
        slash == std::string_view::npos ? relativePath : relativePath.substr(slash + 1);
    // Cut at the first dot, not the last: "audio/door.open.ogg" gives "door". Without a dot the
    // whole file name stays.
    return std::string(file.substr(0, file.find('.')));
}

bool AssetDatabase::normalisePath(std::string_view relativePath, std::string& normal,
                                  std::string& problem) {
    return normaliseContentPath(relativePath, normal, problem);
}

std::optional<fs::path> AssetDatabase::confine(const std::string& normal,
                                               std::string& problem) const {
    if (!m_open) {
        problem = "the content folder " + inQuotes(m_root.string()) + " could not be opened";
        return std::nullopt;
    }
    return confineToContent(m_root, normal, problem);
}

std::optional<fs::path> AssetDatabase::confined(std::string_view relativePath,
                                                std::string& problem) const {
    std::string normal;
    if (!normalisePath(relativePath, normal, problem)) {
        return std::nullopt;
    }
    return confine(normal, problem);
}

std::optional<fs::path> AssetDatabase::resolve(std::string_view relativePath) const {
    std::string normal;
    std::string problem;
    if (normalisePath(relativePath, normal, problem)) {
        if (std::optional<fs::path> absolute = confine(normal, problem)) {
            return absolute;
        }
    }
    Log::error("Content path {} refused: {}.", inQuotes(relativePath), problem);
    return std::nullopt;
}

// [SECTION] Index

void AssetDatabase::index() {
    std::error_code error;
    fs::recursive_directory_iterator it(m_root, fs::directory_options::skip_permission_denied,
                                        error);
    // A failed step ends the walk, and the error is reported after the loop; what was indexed
    // before it stays.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const fs::path& absolute = entry.path();
        const std::string relative = absolute.lexically_relative(m_root).generic_string();
        std::error_code statusError;
        // Editors' swap files, .gitkeep and version-control folders are not content.
        if (absolute.filename().string().front() == '.') {
            if (entry.is_directory(statusError) && !entry.is_symlink(statusError)) {
                // Skipping the entry alone would still let the walk go down into a folder such as
                // .git.
                it.disable_recursion_pending();
            }
            continue;
        }
        // The overloads taking an error code answer false on failure instead of throwing, so an
        // entry that can't be examined is passed over.
        if (entry.is_symlink(statusError)) {
            const fs::path target = fs::canonical(absolute, statusError);
            if (statusError) {
                Log::warning("Content link {} leads to a missing file and is ignored; remove it or "
                             "restore its target.",
                             inQuotes(relative));
                continue;
            }
            if (!isInsideFolder(m_root, target)) {
                Log::error(
                    "Content link {} leads to {}, outside the content folder, and is ignored; "
                    "copy what it links to into the content folder instead of linking to "
                    "it.",
                    inQuotes(relative), inQuotes(target.string()));
                continue;
            }
            if (fs::is_directory(target, statusError)) {
                // Following folder links could loop; content keeps one copy of each folder.
                Log::warning("Content link {} leads to a folder; folder links are not followed, so "
                             "its files are not content. Move the folder into place instead.",
                             inQuotes(relative));
                continue;
            }
        }
        // Follows links, so a link to a file inside the folder gets indexed under the link's own
        // path, not its target's.
        if (entry.is_regular_file(statusError)) {
            indexFile(absolute, relative);
        }
    }
    if (error) {
        Log::error("Content folder {} could not be read completely ({}); files after that point "
                   "are missing. Check its permissions.",
                   inQuotes(m_root.string()), error.message());
    }
}

void AssetDatabase::indexFile(const fs::path& absolute, const std::string& relative) {
    if (!isJsonPath(relative)) {
        // No kind is stored for these: kindOfNormal asks the loaders' matchers on each call, so
        // loaders registered after indexing still count.
        m_files.emplace(relative, IndexEntry{});
        return;
    }
    std::ifstream in(absolute, std::ios::binary);
    KindReader reader;
    if (in) {
        nlohmann::json::sax_parse(in, &reader);
    }
    std::string reason;
    switch (reader.result()) {
    case KindReader::Result::Found:
        if (isValidKind(reader.kind())) {
            // Indexed even when no loader for the kind exists yet; tryLoad looks for one when the
            // asset is asked for.
            m_files.emplace(relative, IndexEntry{true, reader.kind()});
            return;
        }
        reason = "its \"kind\" " + inQuotes(reader.kind()) +
                 " is not a kind name; use a short lowercase id such as \"template\"";
        break;
    case KindReader::Result::NotAString:
        reason = "its \"kind\" is not a string; write it as \"kind\": \"template\" (or the "
                 "kind of asset it is)";
        break;
    case KindReader::Result::NotAnObject:
        reason = "it is not a JSON object; an asset file is an object with a \"kind\" field";
        break;
    case KindReader::Result::SyntaxError:
        reason = "it is not valid JSON before its \"kind\" field (" + reader.syntaxError() +
                 "); fix the syntax";
        break;
    case KindReader::Result::Pending:
        // Pending has two causes: the document ended without the field, or the stream never
        // opened.
        reason = in ? "it has no top-level \"kind\" field; add \"kind\": \"template\" (or the "
                      "kind of asset it is)"
                    : "it cannot be read; check its permissions";
        break;
    }
    Log::warning("Content file {} is ignored: {}.", inQuotes(relative), reason);
    // Kept so that tryLoad can repeat the reason; moved only after the warning has used it.
    m_ignored.emplace(relative, std::move(reason));
}

bool AssetDatabase::contains(std::string_view relativePath) const {
    std::string normal;
    std::string problem;
    // True means indexed, not loadable: a file without a matching loader counts, an ignored one
    // doesn't.
    return normalisePath(relativePath, normal, problem) && m_files.contains(normal);
}

std::string AssetDatabase::kindOf(std::string_view relativePath) const {
    std::string normal;
    std::string problem;
    if (!normalisePath(relativePath, normal, problem)) {
        return {};
    }
    return kindOfNormal(normal);
}

std::string AssetDatabase::kindOfNormal(const std::string& normal) const {
    const auto found = m_files.find(normal);
    if (found == m_files.end()) {
        return {};
    }
    // A JSON file's own kind wins; the matchers are not asked, so none of them can claim it.
    if (found->second.json) {
        return found->second.jsonKind;
    }
    // Newest first: if a later loader also takes ".txt", it wins over the text loader registered
    // in the constructor.
    for (auto r = m_loaders.rbegin(); r != m_loaders.rend(); ++r) {
        if (r->matcher && r->matcher(normal)) {
            return r->kind;
        }
    }
    return {};
}

std::vector<std::string> AssetDatabase::files(std::string_view folder) const {
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') {
        prefix.pop_back();
    }
    // The closing slash keeps "scenes" from also matching "scenes2/a.json". An empty folder leaves
    // the prefix empty and lists everything.
    if (!prefix.empty()) {
        prefix += '/';
    }
    std::vector<std::string> result;
    // Paths with one prefix lie next to each other in the sorted m_files, so the first mismatch
    // ends the search.
    for (auto it = m_files.lower_bound(prefix); it != m_files.end(); ++it) {
        if (!it->first.starts_with(prefix)) {
            break;
        }
        result.push_back(it->first);
    }
    return result;
}

// [SECTION] Loading

std::shared_ptr<Asset> AssetDatabase::load(std::string_view relativePath) {
    // An empty kind means that any kind is accepted.
    return load(relativePath, AssetKind{});
}

std::shared_ptr<Asset> AssetDatabase::load(std::string_view relativePath, AssetKind expected) {
    std::string whyNot;
    std::shared_ptr<Asset> asset = tryLoad(relativePath, expected, whyNot);
    if (!asset) {
        Log::error("Cannot load {}: {}.", inQuotes(relativePath), whyNot);
    }
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::tryLoad(std::string_view relativePath, AssetKind expected,
                                              std::string& whyNot) {
    std::string normal;
    if (!normalisePath(relativePath, normal, whyNot)) {
        return nullptr;
    }
    const auto wrongKind = [&](AssetKind actual) {
        whyNot = "it is a " + inQuotes(actual) + " asset, not a " + inQuotes(expected) +
                 " one; give the path of a " + inQuotes(expected) + " asset";
    };
    // A cached asset is returned without reading the disk again, so later changes to the file
    // aren't seen; its kind is still checked against the one expected.
    if (const auto cached = m_cache.find(normal); cached != m_cache.end()) {
        if (!expected.empty() && cached->second->kind() != expected) {
            wrongKind(cached->second->kind());
            return nullptr;
        }
        return cached->second;
    }
    if (!m_files.contains(normal)) {
        // Three cases: left out by the index with a stored reason, refused by confine, which fills
        // whyNot itself, or simply not indexed at start-up.
        if (const auto ignored = m_ignored.find(normal); ignored != m_ignored.end()) {
            whyNot = "the file was left out of the content index because " + ignored->second;
        } else if (confine(normal, whyNot)) {
            whyNot = "the file was not in the content folder when it was indexed, at start-up "
                     "(or it sits below a folder link, which is not followed); restart after "
                     "adding it";
        }
        return nullptr;
    }
    const std::string kind = kindOfNormal(normal);
    if (kind.empty()) {
        whyNot = "no loader for files like it; register a loader for its extension, or remove "
                 "the file from the content folder";
        return nullptr;
    }
    if (!expected.empty() && kind != expected) {
        wrongKind(kind);
        return nullptr;
    }
    // Only a JSON file can fail here, since its kind is whatever it says; a kind taken from a
    // matcher has its registration.
    const Registration* loaderOf = registration(kind);
    if (!loaderOf) {
        whyNot = "no loader for kind " + inQuotes(kind) +
                 "; check the \"kind\" field of the file or register a loader for it";
        return nullptr;
    }
    // The file may have been replaced by a link since indexing: check it again.
    std::optional<fs::path> absolute = confine(normal, whyNot);
    if (!absolute) {
        return nullptr;
    }
    // If a's loader loads b and b's loader asks for a again, a is in m_loading but not yet in the
    // cache, so the second request fails instead of recursing without end.
    if (m_loading.contains(normal)) {
        whyNot = "it is already being loaded, so the content refers to itself in a cycle; break "
                 "the cycle of references";
        return nullptr;
    }
    AssetSource source{*absolute, normal, nameOf(normal), {}};
    if (!readBytes(*absolute, source.bytes)) {
        whyNot = "the file cannot be read; check its permissions";
        return nullptr;
    }

    // Copy the loader: a loader may register loaders, which reallocates the registry.
    const Loader loader = loaderOf->loader;
    std::shared_ptr<Asset> asset;
    m_loading.insert(normal);
    // A loader's exception must not leave this block, or the path would stay in m_loading and
    // later loads of it would be taken for a cycle.
    try {
        asset = loader(source);
        if (!asset) {
            whyNot = "the " + inQuotes(kind) + " loader gave nothing; see the lines above for why";
        }
    } catch (const std::exception& error) {
        whyNot = "the " + inQuotes(kind) + " loader failed: " + error.what() + "; fix the file";
    } catch (...) {
        whyNot = "the " + inQuotes(kind) + " loader failed; fix the file";
    }
    m_loading.erase(normal);
    // Failures are not cached, so the next request runs the loader again.
    if (!asset) {
        return nullptr;
    }
    // Cached assets are compared by their own kind(), so an asset of another kind would be refused
    // on its second load though the first one passed.
    assert(asset->kind() == kind && "a loader builds assets of the kind it is registered for");
    m_cache.emplace(normal, asset);
    whyNot.clear();
    return asset;
}

} // namespace rt
