#pragma once
/// The legacy text binding: shows a text of the interface toolkit's legacy text table
/// on the plain text of its own object, and follows that table's language.

#include "platform/core/Component.h"

#include <string>

namespace rt {
class SceneObject;
}

namespace portiqa {

/// Sets its object's rt::UIText from rt::LegacyTextTable at creation, on each activation
/// and when the table announces a new language ("OnLocalize").
class Localize : public rt::Component {
public:
    static constexpr const char* kClassName = "Localize";
    static void describe(rt::ClassBuilder<Localize>& b) {
        b.field("key", &Localize::key)
            .field("mLanguage", &Localize::mLanguage)
            .method("localize", &Localize::localize)
            .method("OnLocalize", &Localize::OnLocalize);
    }

    /// The table key. Empty: the display's text at the first localisation is the key,
    /// and is kept here so that later languages look up the same key rather than the
    /// text an earlier language put on the display.
    std::string key;
    /// The table language this binding applied last; empty at first.
    std::string mLanguage;

    /// Sets the display's text to the table's text for the key (the key itself when the
    /// table has none) and records the table's language. Logs an error and changes
    /// nothing when the object has no plain text.
    void localize();

protected:
    void onCreate() override;
    void onEnable() override;

private:
    /// The table's message after a language change; its argument is the table's object.
    void OnLocalize(rt::SceneObject* table);
};

} // namespace portiqa
