// The delivered translations: the resource "localizacion" must hold, in all eight
// languages, every key the catalogue's content and components look up.

#include "TestFiles.h"

#include "localisation/Localizacion.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace {

using Velmora::LANG;
using Velmora::Localizacion;

const std::filesystem::path kResource =
    std::filesystem::path(VELMORA_CONTENT_DIR) / "resources" / "localizacion.xml";

/// The product identifiers of the model templates ("modelo" + identifier), as listed in
/// docs/localisation.md.
const std::vector<std::string> kProducts = {
    "QEX",   "IVRA",    "BRIM",           "BRIMPHONE",   "PAVEN7", "OZU",
    "KESTA", "KELVARA", "KELVARADIGITAL", "KELVARAPLUS", "IXO"};

/// The keys of the sheet builder's option table.
const std::vector<std::string> kOptionKeys = {"toggleFrontalBasico",
                                              "toggleFrontalBlanco",
                                              "toggleFrontalBlancoAbsoluto",
                                              "toggleFrontalNegro",
                                              "toggleFrontalRojo",
                                              "toggleFrontalAzul",
                                              "toggleFrontalDorado",
                                              "toggleFrontalPlateado",
                                              "toggleFrontalAcero",
                                              "toggleSuperficie",
                                              "toggleEmpotrado",
                                              "toggleAngular",
                                              "toggleVisera",
                                              "toggleMarco",
                                              "toggleMarcoSimple",
                                              "toggleMarcoEmbellecedor",
                                              "toggleBrimExtra",
                                              "toggleBrimSimple"};

// These keys are looked up as they stand, without a product identifier, and their texts must be
// addresses in every language.
const std::vector<std::string> kLinkKeys = {"urlWeb", "urlCatalogo", "urlContacto"};

// Loads the delivered resource afresh for each test and keeps what the loading logged.
class DeliveredTranslations : public ::testing::Test {
protected:
    void SetUp() override { table = Localizacion::CargarXML(kResource); }
    // As a member, the capture is in place before SetUp runs, so the messages of CargarXML land in
    // it.
    rt::ScopedLogCapture log;
    Localizacion table;
};

TEST_F(DeliveredTranslations, LoadWithoutAnyFault) {
    // Loading reports a fault through the log, so the messages are printed when one turns up. The
    // check for an empty table matters to the next test, whose loop would pass without looking at
    // anything.
    EXPECT_EQ(log.count(rt::LogLevel::Exception), 0u) << ::testing::PrintToString(log.messages());
    EXPECT_FALSE(table.traducciones.empty());
}

TEST_F(DeliveredTranslations, GiveEveryKeyANonEmptyTextInEveryLanguage) {
    for (const auto& [key, traduccion] : table.traducciones) {
        for (const LANG lang : Velmora::allLANG) {
            // Three things can be lacking, and the test below takes them in this order: no entry
            // for the language (a null pointer), an entry without a text, and a text of no
            // characters.
            const Velmora::OptionalText* text = traduccion.value.find(lang);
            EXPECT_TRUE(text && *text && !(*text)->empty())
                << key << " has no text in " << Velmora::langName(lang);
        }
    }
}

TEST_F(DeliveredTranslations, HoldTheSheetKeysOfEveryProductTheOptionKeysAndTheLinks) {
    // The list grows to 54 keys: 18 options, three sheet keys for each of the 11 products, and
    // three links. For QEX the sheet keys are fichaTituloQEX, informacionQEX and
    // caracteristicasQEX.
    std::vector<std::string> expected = kOptionKeys;
    for (const std::string& product : kProducts) {
        for (const char* prefix : {"fichaTitulo", "informacion", "caracteristicas"}) {
            expected.push_back(prefix + product);
        }
    }
    expected.insert(expected.end(), kLinkKeys.begin(), kLinkKeys.end());
    for (const std::string& key : expected) {
        EXPECT_TRUE(table.traducciones.contains(key)) << key;
    }
}

TEST_F(DeliveredTranslations, WriteTheFeaturesOverSeveralLinesAndLinksAsSecureAddresses) {
    for (const LANG lang : Velmora::allLANG) {
        for (const std::string& product : kProducts) {
            const auto features = table.GetValue("caracteristicas" + product, lang);
            // Stops the test here, because the count below dereferences the text.
            ASSERT_TRUE(features.has_value());
            // Three line breaks make four lines when the text does not end with one.
            EXPECT_GE(std::count(features->begin(), features->end(), '\n'), 3)
                << product << " in " << Velmora::langName(lang);
        }
        for (const std::string& link : kLinkKeys) {
            // A missing link becomes an empty string, which fails the prefix check like any wrong
            // address instead of throwing.
            EXPECT_TRUE(table.GetValue(link, lang).value_or("").starts_with("https://"))
                << link << " in " << Velmora::langName(lang);
        }
    }
}

TEST_F(DeliveredTranslations, AreTranslatedRatherThanCopiedFromSpanish) {
    // Product names and addresses may legitimately agree; descriptions may not.
    for (const std::string& product : kProducts) {
        // This is an optional: if the Spanish text and another were both missing they would
        // compare equal, and the test would fail rather than pass unnoticed.
        const auto spanish = table.GetValue("informacion" + product, LANG::es_ES);
        for (const LANG lang : Velmora::allLANG) {
            if (lang != LANG::es_ES) {
                EXPECT_NE(table.GetValue("informacion" + product, lang), spanish)
                    << product << " in " << Velmora::langName(lang);
            }
        }
    }
}

/// Every key a text binding or a translated message of the content names, with the file.
void collectBoundKeys(const nlohmann::json& node, const std::string& file,
                      std::set<std::pair<std::string, std::string>>& keys) {
    // A node counts as a binding only if it has a class of one of the two names and a field
    // "clave". Every other node is merely searched for children.
    if (node.is_object()) {
        const auto cls = node.find("class");
        const auto fields = node.find("fields");
        if (cls != node.end() && cls->is_string() && fields != node.end() &&
            (*cls == "uiLocalizar" || *cls == "mensajeLocalizado") && fields->contains("clave")) {
            const std::string key = (*fields)["clave"].get<std::string>();
            // An empty key means that the component is bound to no text, so there is nothing to
            // look up.
            if (!key.empty()) {
                // The pair keeps a key once per file, so a failure names every file that binds it,
                // while repeats within one file are dropped.
                keys.insert({key, file});
            }
        }
    }
    // Objects and arrays are both walked, a matching component included, so bindings at any depth
    // are found. Iterating an object gives its values, not its names.
    if (node.is_structured()) {
        for (const auto& child : node) {
            collectBoundKeys(child, file, keys);
        }
    }
}

TEST_F(DeliveredTranslations, HoldEveryKeyTheScenesAndTemplatesBindInEveryLanguage) {
    std::set<std::pair<std::string, std::string>> keys;
    const std::filesystem::path content = VELMORA_CONTENT_DIR;
    for (const char* folder : {"scenes", "resources"}) {
        // Only files directly in the two folders are read; subfolders are not entered. A file that
        // is not valid JSON makes the parser throw, which fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                collectBoundKeys(nlohmann::json::parse(in), entry.path().filename().string(), keys);
            }
        }
    }
    // Guards against a change of the content's format that would leave the collector with nothing
    // and the loop below with nothing to check. The number counts pairs of key and file.
    EXPECT_GT(keys.size(), 20u) << "the main scene binds its menu, buttons and messages";
    for (const auto& [key, file] : keys) {
        for (const LANG lang : Velmora::allLANG) {
            // Presence is enough here, since an earlier test demands that every key of the table
            // has a non-empty text.
            EXPECT_TRUE(table.GetValue(key, lang).has_value())
                << file << " binds " << key << ", which has no text in " << Velmora::langName(lang);
        }
    }
}

} // namespace
