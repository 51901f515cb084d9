/*
 * Parses the CSV resource into rows of optional texts and answers lookups through the column of
 * the current language. instance finds or creates the table, loadResource fills it once through
 * loadCsv, and chooseFirstLanguage then settles the language. m_column caches the position of
 * m_language in m_languages, so it must be recomputed whenever either changes. setLanguage does
 * that and then notifies the receivers, which can read the new texts straight away.
 */
#include "platform/text/LegacyTextTable.h"

#include "platform/content/ResourceStore.h"
#include "platform/content/TextAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"

#include <algorithm>

namespace rt {

namespace {

// Has the same value as the initial m_column, so a lookup before loading falls back to the key.
constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

using Row = std::vector<std::string>;

// Splits CSV text into rows of cells (RFC 4180: commas, quotes doubled inside quoted
// cells, line breaks inside quoted cells kept). Blank lines give no row. Returns false
// with the line of the fault for an unterminated quote or text after a closing quote.
bool parseCsv(std::string_view text, std::vector<std::pair<int, Row>>& rows, std::string& problem) {
    // A UTF-8 byte order mark would otherwise join the first cell and hide an opening quote there.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        // Quoted cells can span lines, so the row's first line is remembered for error messages.
        const int rowLine = line;
        Row row;
        std::string cell;
        bool rowEnded = false;
        while (!rowEnded) {
            cell.clear();
            if (i < text.size() && text[i] == '"') {
                ++i;
                const int quoteLine = line;
                bool closed = false;
                while (i < text.size()) {
                    const char c = text[i++];
                    if (c == '"') {
                        // A doubled quote is one literal quote, and the cell goes on; a single one
                        // closes it.
                        if (i < text.size() && text[i] == '"') {
                            cell += '"';
                            ++i;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    if (c == '\n') {
                        ++line;
                    }
                    if (c == '\r' && i < text.size() && text[i] == '\n') {
                        continue; // CR LF inside a quoted cell is kept as LF
                    }
                    cell += c;
                }
                if (!closed) {
                    problem = "line " + std::to_string(quoteLine) + ": a quoted cell is not closed";
                    return false;
                }
                if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    problem = "line " + std::to_string(line) +
                              ": text after the closing quote of a cell (write \"\" for a quote)";
                    return false;
                }
            } else {
                // A quote inside an unquoted cell is ordinary text: a"b stays as it is.
                while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    cell += text[i++];
                }
            }
            row.push_back(cell);
            // After a comma another cell is read even at the end of the text, so "A," gives two
            // cells, the second empty.
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            rowEnded = true;
            if (i < text.size() && text[i] == '\r') {
                ++i;
            }
            if (i < text.size() && text[i] == '\n') {
                ++i;
            }
            ++line;
        }
        // A blank line parses as one empty cell and is dropped. A lone comma gives two empty cells
        // and is kept, so below the header loadCsv reports it as a row without a key.
        if (!(row.size() == 1 && row[0].empty())) {
            rows.emplace_back(rowLine, std::move(row));
        }
    }
    return true;
}

} // namespace

void LegacyTextTable::describe(ClassBuilder<LegacyTextTable>& b) {
    b.property("language", &LegacyTextTable::language);
}

LegacyTextTable& LegacyTextTable::instance(Engine& engine) {
    // The table found last, so that a binding's activation does not walk every object.
    static thread_local Handle<LegacyTextTable> cached;
    // The cached table counts only while it exists, belongs to the engine asked for and its object
    // is not queued for destruction; otherwise the objects are searched again.
    if (LegacyTextTable* table = cached.get(); table && table->objectPtr()->engine() == &engine &&
                                               !table->objectPtr()->isDestroyQueued()) {
        return *table;
    }
    LegacyTextTable* found = nullptr;
    engine.forEachObject(
        [&](SceneObject& o) {
            if (o.isDestroyQueued()) {
                return true;
            }
            found = o.getComponent<LegacyTextTable>();
            // True continues the walk, so it ends at the first table found.
            return found == nullptr;
        },
        false);
    if (found == nullptr) {
        SceneObject* object = engine.createObject(kObjectName);
        found = object->addComponent<LegacyTextTable>();
        // An object created under an inactive parent never gets onCreate; a root does,
        // but the table must be usable at once either way.
        found->loadResource();
    }
    cached.reset(found);
    return *found;
}

void LegacyTextTable::onCreate() {
    loadResource();
}

// Can run twice for one table, from onCreate and from instance, and does its work only the first
// time. The flag is set before loading, so a missing or malformed resource is not tried again.
void LegacyTextTable::loadResource() {
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    ResourceStore* resources = isLive() ? engine().resources() : nullptr;
    std::shared_ptr<TextAsset> asset =
        resources ? resources->load<TextAsset>(kResourceName) : nullptr;
    if (!asset) {
        Log::warning("LegacyTextTable: no text resource \"{}\" in the content; every Localize "
                     "binding will show its key. Add resources/LegacyTexts.csv (see "
                     "docs/localisation.md).",
                     kResourceName);
    } else {
        std::string problem;
        if (!loadCsv(asset->text(), problem)) {
            Log::error("LegacyTextTable: {}: {}; the table stays empty and every Localize binding "
                       "shows its key. Fix the file (see docs/localisation.md).",
                       asset->path(), problem);
        }
    }
    chooseFirstLanguage();
}

void LegacyTextTable::chooseFirstLanguage() {
    // A language set before the load is kept; loadCsv has already looked up its column.
    if (!m_language.empty()) {
        return;
    }
    const std::string system = isLive() ? engine().environment().systemLanguage : std::string();
    // An empty system name finds no column here, because loadCsv refuses a header cell without a
    // name.
    if (column(system) != kNoColumn) {
        m_language = system;
    } else if (column("English") != kNoColumn) {
        m_language = "English";
    } else if (!m_languages.empty()) {
        m_language = m_languages.front();
    } else {
        // Without any columns a name is still set, but its column stays kNoColumn and lookups
        // return their keys.
        m_language = system.empty() ? "English" : system;
    }
    m_column = column(m_language);
}

// The match is exact, including case: "english" does not find "English".
std::size_t LegacyTextTable::column(std::string_view language) const {
    const auto it = std::ranges::find(m_languages, language);
    return it == m_languages.end() ? kNoColumn : static_cast<std::size_t>(it - m_languages.begin());
}

void LegacyTextTable::setLanguage(std::string name) {
    if (name == m_language) {
        return;
    }
    if (column(name) == kNoColumn) {
        Log::warning("LegacyTextTable: no texts for the language \"{}\"; bindings will show their "
                     "keys. Add a column of that name to resources/LegacyTexts.csv.",
                     name);
    }
    // Name and column change before any message goes out, so a receiver that calls get is answered
    // in the new language.
    m_language = std::move(name);
    m_column = column(m_language);
    if (!isLive()) {
        return;
    }
    // Receivers are gathered first: a receiver may create, move or destroy objects.
    std::vector<Handle<SceneObject>> receivers;
    engine().forEachObject(
        [&](SceneObject& o) {
            for (std::size_t i = 0; i < o.componentCount(); ++i) {
                const Component* c = o.componentAt(i);
                if (!c->isDestroyed() && c->classInfo().hasMethod(kLocalizeMessage)) {
                    receivers.emplace_back(&o);
                    // One receiving component is enough to list the object, which keeps it from
                    // being messaged twice.
                    break;
                }
            }
            return true;
        },
        true);
    const Handle<SceneObject> self(objectPtr());
    for (const Handle<SceneObject>& receiver : receivers) {
        // Checked anew for each receiver, since an earlier one may have destroyed or deactivated
        // this object, or destroyed the table's own object.
        if (SceneObject* o = receiver.get(); o && o->activeInHierarchy() && self) {
            sendMessage(*o, kLocalizeMessage, Value(self.get()));
        }
    }
}

std::string LegacyTextTable::get(std::string_view key) const {
    if (m_column != kNoColumn) {
        // The index needs no range check: loadCsv gives each key exactly one entry per language
        // and recomputes m_column along with the texts.
        if (const auto it = m_texts.find(key); it != m_texts.end() && it->second[m_column]) {
            return *it->second[m_column];
        }
    }
    return std::string(key);
}

bool LegacyTextTable::has(std::string_view key) const {
    if (m_column == kNoColumn) {
        return false;
    }
    const auto it = m_texts.find(key);
    return it != m_texts.end() && it->second[m_column].has_value();
}

// Builds languages and texts in local variables and moves them into the members only after the
// last check, which is how a malformed table leaves the old one intact.
bool LegacyTextTable::loadCsv(std::string_view csv, std::string& problem) {
    std::vector<std::pair<int, Row>> rows;
    if (!parseCsv(csv, rows, problem)) {
        return false;
    }
    if (rows.empty()) {
        problem = "line 1: the header row (KEY,English,Spanish,...) is missing";
        return false;
    }
    const auto& [headerLine, header] = rows.front();
    // A parsed row has at least one cell, so skipping the label is valid; a header with just the
    // label gives no languages.
    std::vector<std::string> languages(header.begin() + 1, header.end());
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].empty()) {
            // Columns are counted from 1 and the key takes the first, so index 1 in languages is
            // reported as column 3.
            problem = "line " + std::to_string(headerLine) + ": column " + std::to_string(i + 2) +
                      " of the header has no language name";
            return false;
        }
        // Searches only the names before this one; finding any means a duplicate.
        if (std::find(languages.begin(), languages.begin() + static_cast<std::ptrdiff_t>(i),
                      languages[i]) != languages.begin() + static_cast<std::ptrdiff_t>(i)) {
            problem = "line " + std::to_string(headerLine) + ": the language \"" + languages[i] +
                      "\" has two columns";
            return false;
        }
    }
    decltype(m_texts) texts;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& [line, row] = rows[r];
        if (row.front().empty()) {
            problem = "line " + std::to_string(line) + ": a row without a key";
            return false;
        }
        if (row.size() > languages.size() + 1) {
            problem = "line " + std::to_string(line) + ": more cells than the header has columns";
            return false;
        }
        // Sized by the header rather than the row, so a short row leaves its last languages
        // without text. With English and Spanish, the row "PLAY,Play" gives "Play" and nothing.
        std::vector<std::optional<std::string>> cells(languages.size());
        for (std::size_t c = 1; c < row.size(); ++c) {
            if (!row[c].empty()) {
                cells[c - 1] = row[c];
            }
        }
        if (!texts.emplace(row.front(), std::move(cells)).second) {
            problem =
                "line " + std::to_string(line) + ": the key \"" + row.front() + "\" has two rows";
            return false;
        }
    }
    m_languages = std::move(languages);
    m_texts = std::move(texts);
    // The same language may now sit in another column or have none.
    m_column = column(m_language);
    return true;
}

} // namespace rt
