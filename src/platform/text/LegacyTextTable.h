#pragma once
/// The interface toolkit's legacy text table: one shared key-to-text table with a
/// current language, older than the catalogue's own translation store and used only by
/// the `Localize` binding. Its texts come from the CSV resource "LegacyTexts".

#include "platform/core/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class Engine;

/// The shared legacy text table, a component on a scene object of its own.
///
/// The texts are a CSV table (RFC 4180 quoting): a header row whose first cell is a
/// label ("KEY") and whose other cells are language names ("English", "Spanish", ...),
/// then one row per key with its texts in the header's language order. An empty or
/// missing cell means "no text". The first language is chosen at creation: the
/// platform's system language when the table has that column, else "English", else
/// the first column. Lookups return the key itself when the current language has no
/// text for it, so that an untranslated key shows the key.
class LegacyTextTable : public Component {
public:
    static constexpr const char* kClassName = "LegacyTextTable";
    static void describe(ClassBuilder<LegacyTextTable>& b);

    /// The resource the texts are read from at creation.
    static constexpr std::string_view kResourceName = "LegacyTexts";
    /// The name of the object created for the table when the scenes have none.
    static constexpr const char* kObjectName = "LegacyTextTable";
    /// The message sent when the language changes; its argument is the table's object.
    static constexpr const char* kLocalizeMessage = "OnLocalize";

    /// The table of the engine's scenes (inactive objects included), or a new root
    /// object "LegacyTextTable" with one when there is none. Never nullptr.
    /// Callers reach the engine through their own object (Component::engine()).
    static LegacyTextTable& instance(Engine& engine);

    /// The current language's name.
    const std::string& language() const { return m_language; }
    /// The languages the table has columns for, in column order.
    const std::vector<std::string>& languages() const { return m_languages; }

    /// Changes the current language. When the name differs from the current one, sends
    /// "OnLocalize" with this table's object to every active object that has a receiver
    /// of that message. A name without a column is accepted after a warning: every
    /// lookup then shows its key.
    void setLanguage(std::string name);

    /// The text of the key in the current language, or the key itself.
    std::string get(std::string_view key) const;
    /// True when the current language has a text for the key.
    bool has(std::string_view key) const;

    /// Replaces every text by those of a CSV table (format above) and keeps the current
    /// language. On a malformed table nothing changes, false is returned and `problem`
    /// says where ("line 3: ...").
    bool loadCsv(std::string_view csv, std::string& problem);

protected:
    void onCreate() override;

private:
    void loadResource();
    void chooseFirstLanguage();
    std::size_t column(std::string_view language) const;

    std::string m_language;
    std::vector<std::string> m_languages;
    /// Key to one text per column; absent where the cell was empty or missing.
    std::unordered_map<std::string, std::vector<std::optional<std::string>>, StringHash,
                       std::equal_to<>>
        m_texts;
    std::size_t m_column = static_cast<std::size_t>(-1);
    bool m_loaded = false;
};

} // namespace rt
