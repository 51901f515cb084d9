/*
 * Checks how a voice clip is chosen for a language: the language gives a code, the code replaces
 * the end of the assigned clip's name, and the clip of that name is looked up in the engine's
 * resources. The first tests check the code and name steps on plain values. The later ones build
 * an engine on the bundled content and run the whole lookup, including the fallback to the
 * assigned clip and the choice by the global current language.
 */
#include "emulators/VoiceClips.h"

#include "localisation/Localizacion.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using Velmora::LANG;

namespace {

TEST(VoiceClips, EveryLanguageHasItsCodeAndTheRestFallBackToEnglish) {
    // The last row casts 42, a value no other row uses, to cover the fallback to EN in both
    // tables.
    struct Case {
        LANG lang;
        const char* shared;
        const char* doorPanel;
    } cases[] = {
        {LANG::de_DE, "DE", "EN"}, {LANG::en_US, "EN", "EN"}, {LANG::es_ES, "ES", "ES"},
        {LANG::fr_FR, "FR", "FR"}, {LANG::it_IT, "EN", "EN"}, {LANG::pt_PT, "EN", "EN"},
        {LANG::pl_PL, "PO", "EN"}, {LANG::ru_RU, "RU", "EN"}, {static_cast<LANG>(42), "EN", "EN"}};
    for (const auto& c : cases) {
        EXPECT_EQ(portiqa::languageCode(c.lang), c.shared) << static_cast<int>(c.lang);
        EXPECT_EQ(portiqa::doorPanelLanguageCode(c.lang), c.doorPanel) << static_cast<int>(c.lang);
    }
}

TEST(VoiceClips, TheNameLosesItsLastTwoTextUnitsAndTakesTheCode) {
    EXPECT_EQ(portiqa::localisedClipName("puertaAbiertaEN", "PO"), "puertaAbiertaPO");
    EXPECT_EQ(portiqa::localisedClipName("añoEN", "ES"), "añoES")
        << "counted in text units, not bytes";
    // A name shorter than two units is used up entirely, leaving just the code.
    EXPECT_EQ(portiqa::localisedClipName("X", "FR"), "FR");
}

// The bundled clips: each language's clip is found in the resources.
TEST(VoiceClips, TheBundledClipsExistForEveryCodeOfTheSharedTable) {
    rt::EngineOptions o;
    o.contentRoot = VELMORA_CONTENT_DIR;
    rt::Engine engine(o);
    auto assigned = engine.resources()->load<rt::AudioClip>("puedesAbrirmeLaPuertaEN");
    ASSERT_NE(assigned, nullptr);
    for (LANG lang : {LANG::de_DE, LANG::en_US, LANG::es_ES, LANG::fr_FR, LANG::it_IT, LANG::pt_PT,
                      LANG::pl_PL, LANG::ru_RU}) {
        // A new capture per language, so a warning is reported against the language that caused
        // it.
        rt::ScopedLogCapture log;
        auto clip =
            portiqa::localiseClip(assigned, portiqa::languageCode(lang), engine.resources());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "puedesAbrirmeLaPuerta" + portiqa::languageCode(lang));
        EXPECT_TRUE(log.records().empty());
    }
}

TEST(VoiceClips, AMissingClipKeepsTheAssignedOneAndNamesTheMissingOne) {
    rt::EngineOptions o;
    o.contentRoot = VELMORA_CONTENT_DIR;
    rt::Engine engine(o);
    auto assigned = rt::AudioClip::silence("saludoEN", 1.0);
    rt::ScopedLogCapture log;
    auto clip = portiqa::localiseClip(assigned, "RU", engine.resources());
    // Compares the handles, so an equal copy would not pass.
    EXPECT_EQ(clip, assigned);
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "\"saludoRU\""), 1u);
}

TEST(VoiceClips, TheCurrentLanguageChoosesTheClip) {
    rt::EngineOptions o;
    o.contentRoot = VELMORA_CONTENT_DIR;
    rt::Engine engine(o);
    const LANG saved = Velmora::Localizacion::idiomaActual;
    Velmora::Localizacion::idiomaActual = LANG::pl_PL;
    auto clip = portiqa::localiseClip(engine.resources()->load<rt::AudioClip>("puertaAbiertaEN"),
                                      engine.resources());
    // Restored before the assertions because a failing ASSERT_NE returns at once, which would
    // leave Polish set for later tests in the process.
    Velmora::Localizacion::idiomaActual = saved;
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "puertaAbiertaPO");
}

} // namespace
