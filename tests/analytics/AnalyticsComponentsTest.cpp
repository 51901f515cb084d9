// The two components that send a usage event each time their object is activated.

#include "analytics/RegisterAnalytics.h"
#include "analytics/analyticsOnEnable.h"
#include "analytics/onEnableAnalytics.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The defaulted comparison lets whole vectors of events be checked with one EXPECT_EQ.
struct Sent {
    std::string category;
    std::string action;
    bool operator==(const Sent&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints readable pairs when a comparison
// fails.
void PrintTo(const Sent& s, std::ostream* os) {
    *os << s.category << " \"" << s.action << "\"";
}

// Collects usage events from the engine's journal in the order they are written. Each test decides
// whether an Analytics object and a tagged model exist, since those are the conditions under test.
struct OnActivation : ::testing::Test {
    rt::Engine engine;
    std::vector<Sent> sent;
    void SetUp() override {
        portiqa::registerAnalyticsClasses();
        engine.journal().subscribe([this](const nlohmann::json& e) {
            // The journal carries other entry types too; they would upset the exact comparisons.
            if (e["type"] == "event") {
                sent.push_back({e["category"], e["action"]});
            }
        });
    }
    void withAnalytics() { engine.createObject("Analytics")->addComponent<rt::Analytics>(); }
    rt::SceneObject* model(const std::string& name) {
        rt::SceneObject* m = engine.createObject(name);
        m->setTag("modelo");
        return m;
    }
    /// An inactive object with the component, so the test decides when it activates.
    template <class C> C* dormant(const std::string& name) {
        rt::SceneObject* o = engine.createObject(name);
        // Deactivated before the component is added, so adding it does not already count as an
        // activation.
        o->setActive(false);
        return o->addComponent<C>();
    }
};

// There is no model either, yet the missing-model error must stay silent: the absence of Analytics
// is meant to be noticed first.
TEST_F(OnActivation, WithoutTheAnalyticsObjectNothingIsSentAndNothingIsLogged) {
    auto* info = dormant<portiqa::analyticsOnEnable>("info");
    auto* hit = dormant<portiqa::onEnableAnalytics>("hit");
    hit->mensajeEventHit = "galeria";
    rt::ScopedLogCapture log;
    info->object().setActive(true);
    hit->object().setActive(true);
    engine.step();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.records().empty()) << "not even for the missing model";
}

TEST_F(OnActivation, AnalyticsOnEnableSendsFichaTheIdentifierAndItsAction) {
    withAnalytics();
    struct Case {
        const char* modelName;
        const char* categoria; // nullptr: the defaults
        const char* accion;
        Sent expected;
    };
    // The identifier is what remains after dropping six characters in front and seven behind, the
    // lengths of "modelo" and "(Clone)". The last case proves that position counts and not the
    // text: "abcdef" and "xxxxxxx" go, PAVEN7 stays.
    const Case cases[] = {
        {"modeloX(Clone)", nullptr, nullptr, {"AppButtonClick", "fichaX_info"}},
        {"modeloQEX(Clone)", nullptr, nullptr, {"AppButtonClick", "fichaQEX_info"}},
        {"modeloX1(Clone)", "Ficha", "caracteristicas", {"Ficha", "fichaX1_caracteristicas"}},
        {"abcdefPAVEN7xxxxxxx", nullptr, nullptr, {"AppButtonClick", "fichaPAVEN7_info"}},
    };
    for (const Case& c : cases) {
        rt::SceneObject* m = model(c.modelName);
        auto* info = dormant<portiqa::analyticsOnEnable>("info");
        // A null categoria leaves both fields at the component's defaults, which the first
        // expected pair shows to be AppButtonClick and info.
        if (c.categoria) {
            info->categoria = c.categoria;
            info->accion = c.accion;
        }
        sent.clear();
        info->object().setActive(true);
        EXPECT_EQ(sent, std::vector<Sent>{c.expected}) << c.modelName;
        // Both objects go before the next case, so the lookup by tag cannot meet an earlier model.
        engine.destroyImmediate(m);
        engine.destroyImmediate(&info->object());
    }
}

TEST_F(OnActivation, EveryActivationSendsOneEventAndDeactivationNone) {
    withAnalytics();
    model("modeloQEX(Clone)");
    auto* info = dormant<portiqa::analyticsOnEnable>("info");
    auto* hit = dormant<portiqa::onEnableAnalytics>("hit");
    hit->mensajeEventHit = "verFotos";
    // Three rounds of two activations must give exactly six events; one sent on deactivation or
    // during the step would make the vectors differ.
    for (int i = 0; i < 3; ++i) {
        hit->object().setActive(true);
        info->object().setActive(true);
        engine.step();
        hit->object().setActive(false);
        info->object().setActive(false);
    }
    // The order matters: hit is activated before info in each round, and events are compared in
    // sequence.
    const std::vector<Sent> round{{"AppButtonClick", "verFotos"},
                                  {"AppButtonClick", "fichaQEX_info"}};
    std::vector<Sent> expected;
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), round.begin(), round.end());
    }
    EXPECT_EQ(sent, expected);
}

// The counterpart of the test without Analytics: here the sender exists, so the missing model is
// reported, and exactly once.
TEST_F(OnActivation, AnalyticsOnEnableWithoutAModelSendsNothingAndSaysWhy) {
    withAnalytics();
    auto* info = dormant<portiqa::analyticsOnEnable>("info");
    rt::ScopedLogCapture log;
    info->object().setActive(true);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(log.count(rt::LogLevel::Error, "no object tagged \"modelo\""), 1u);
}

} // namespace
