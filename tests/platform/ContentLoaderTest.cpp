/*
 * Tests content loading end to end: JSON files are written to a temporary folder, an Engine rooted
 * there loads them by name, and the checks look at the resulting objects or at the log. A fixture
 * first registers the component classes, which the loader looks up by name, and one of them offers
 * members of many types to fill. Good input is checked for values, links between objects and the
 * timing of asynchronous loads. Bad input must yield no scene and a logged message giving the
 * file, the JSON pointer to the place and what was expected there.
 */
#include "Probes.h"

#include "platform/content/ContentLoader.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/TemplateAsset.h"
#include "platform/content/TextAsset.h"
#include "platform/core/Log.h"
#include "platform/reflect/Messages.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace rt;
namespace fs = std::filesystem;

namespace {

enum class Mode { Off, On, Blink };

} // namespace

// The names stand in enumerator order, so Mode::Blink, value 2, is "blink" in JSON. A
// specialisation of an rt template cannot sit inside the unnamed namespace, which is why that is
// closed and reopened around it. It must also come before the code that describes a Mode field.
template <> struct rt::EnumNames<Mode> { static constexpr std::array names{"off", "on", "blink"}; };

namespace {

class Fields : public Component {
public:
    static constexpr const char* kClassName = "LoaderFields";
    // The strings given here are the keys accepted under "fields" in a scene file; a key not
    // listed, such as "speeed", is a load error.
    static void describe(ClassBuilder<Fields>& b) {
        b.field("flag", &Fields::flag)
            .field("count", &Fields::count)
            .field("speed", &Fields::speed)
            .field("label", &Fields::label)
            .field("offset", &Fields::offset)
            .field("mode", &Fields::mode)
            .field("target", &Fields::target)
            .field("recorder", &Fields::recorder)
            .field("timeouts", &Fields::timeouts)
            .field("onClick", &Fields::onClick)
            .field("notes", &Fields::notes)
            .property("twice", &Fields::twice);
    }
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    glm::vec3 offset{0};
    Mode mode = Mode::Off;
    Handle<SceneObject> target;
    Handle<probes::Recorder> recorder;
    std::vector<float> timeouts;
    PersistentEvent onClick;
    std::shared_ptr<TextAsset> notes;
    // A computed value with no member behind it: with count 3 it reads as 6.
    int twice() const { return count * 2; }
};

class ContentFolder : public ::testing::Test {
protected:
    // Runs before each test on a fresh folder. Both subfolders must exist before write() is used,
    // because an ofstream does not create directories.
    void SetUp() override {
        ClassRegistry::instance().add<Fields>();
        ClassRegistry::instance().add<probes::Recorder>();
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "resources");
        write("resources/notes.txt", "some notes");
    }
    void write(const std::string& rel, const std::string& text) {
        // Binary mode keeps the bytes as given on every platform, which matters for the invalid
        // UTF-8 case. The temporary stream closes at the end of the statement, so the file is
        // complete before an engine reads it.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // Must stay declared above root: members are initialised in declaration order, and root takes
    // its path from this one.
    testsupport::TempFolder m_folder{"velmora-loader"};
    fs::path root = m_folder.path();
};

// Panel's fields point to Panel/Button, which appears further down in the same text, so references
// can be resolved only once the objects exist. Button is inactive and its Recorder disabled, which
// must not stop either from being found.
const char* kGoodScene = R"({
  "kind": "scene",
  "objects": [
    {"name": "Panel", "tag": "modelo", "layer": 5,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [
       {"class": "LoaderFields", "fields": {
          "flag": true, "count": 3, "speed": 1.5, "label": "hola", "offset": [0, 1, 0],
          "mode": "blink", "target": "Panel/Button", "recorder": {"ref": "Panel/Button", "component": "Recorder"},
          "timeouts": [0, 1], "notes": "resources/notes.txt",
          "onClick": [{"target": "Panel/Button", "method": "ping", "arg": "x"}]}}
     ],
     "children": [
       {"name": "Button", "active": false, "components": [{"class": "Recorder", "enabled": false}]}
     ]}
  ]
})";

TEST_F(ContentFolder, ASceneLoadsWithEveryKindOfFieldAndReference) {
    write("scenes/good.json", kGoodScene);
    Engine engine(EngineOptions{root});
    ScopedLogCapture log;
    Scene* s = engine.loadScene("good");
    // Fatal, with the captured log as the message, so that a failed load explains itself and no
    // null scene is used further on.
    ASSERT_NE(s, nullptr) << ::testing::PrintToString(log.messages());
    SceneObject* panel = engine.findWithTag("modelo");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->layer(), 5);
    const glm::vec3 turned = panel->transform().localRotation * glm::vec3(1, 0, 0);
    EXPECT_NEAR(turned.z, -1.0f, 1e-5) << "90 degrees about y turns x into -z";
    EXPECT_EQ(panel->transform().position(), glm::vec3(1, 2, 3));
    auto* f = panel->getComponent<Fields>();
    SceneObject* button = engine.findByPath("Panel/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(f->flag);
    EXPECT_EQ(f->count, 3);
    EXPECT_EQ(f->speed, 1.5f);
    EXPECT_EQ(f->label, "hola");
    EXPECT_EQ(f->offset, glm::vec3(0, 1, 0));
    EXPECT_EQ(f->mode, Mode::Blink);
    EXPECT_EQ(f->target.get(), button);
    EXPECT_EQ(f->recorder.get(), button->getComponent<probes::Recorder>());
    EXPECT_FALSE(f->recorder->enabled());
    EXPECT_EQ(f->timeouts, (std::vector<float>{0, 1}));
    ASSERT_NE(f->notes, nullptr);
    EXPECT_EQ(f->notes->text(), "some notes");
    // The size check has to stop the test, since calls[0] is read next.
    ASSERT_EQ(f->onClick.calls.size(), 1u);
    EXPECT_EQ(f->onClick.calls[0].target.get(), button);
    EXPECT_EQ(f->onClick.calls[0].argument.asString(), "x");
    // Written values read back the same way scripts and inspectors see them.
    EXPECT_EQ(f->classInfo().findField("mode")->write(*f), Json("blink"));
    // A reference is written back as a path, the form it had in the file, not as a pointer or an
    // id.
    EXPECT_EQ(f->classInfo().findField("target")->write(*f), Json("Panel/Button"));
    EXPECT_EQ(f->classInfo().findField("twice")->write(*f), Json(6));
}

struct BadCase {
    const char* name;
    // A std::string rather than a literal because some cases are assembled, such as the one with
    // 400 zeros.
    std::string json;
    const char* pointer;
    const char* expected; // a part of what the error says was expected
};

// ContentFolder already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class LoaderErrors : public ContentFolder, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LoaderErrors, NameTheFileThePlaceAndWhatWasExpected) {
    const BadCase& c = GetParam();
    write("scenes/bad.json", c.json);
    Engine engine(EngineOptions{root});
    ScopedLogCapture log;
    EXPECT_EQ(engine.loadScene("bad"), nullptr) << c.name;
    // The start of the wanted message, for example "scenes/bad.json at /kind: expected".
    const std::string where = std::string("scenes/bad.json at ") + c.pointer + ": expected";
    bool found = false;
    for (const auto& m : log.messages()) {
        // Both parts must occur in the same message; finding them in two different ones would not
        // show that the right place got the right explanation. Messages besides the wanted one are
        // allowed.
        if (m.find(where) != std::string::npos && m.find(c.expected) != std::string::npos) {
            found = true;
        }
    }
    EXPECT_TRUE(found) << c.name << ": wanted \"" << where << " ..." << c.expected << "\" in "
                       << ::testing::PrintToString(log.messages());
    EXPECT_EQ(engine.scenes().size(), 0u) << "a bad file adds no scene";
}

// The numeric cases sit just past different limits. 1e400 exceeds a double, whose largest value is
// about 1.8e308; 1e39 fits a double but not a float, which ends near 3.4e38. 5000000000 is beyond
// a 32-bit int. Layer 4294967301 is 2^32 + 5 and would turn into the valid layer 5 if it were cut
// to 32 bits before the range check. The byte 0xff cannot occur in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, LoaderErrors,
    ::testing::Values(
        BadCase{"not json", "{\"kind\": ", "/kind", "valid JSON"},
        BadCase{
            "number too large for a double",
            R"({"kind": "scene", "objects": [{"name": "a", "transform": {"position": [0, 1e400, 0]}}]})",
            "/objects/0/transform/position/1", "fits a double-precision value, not 1e400"},
        BadCase{"long integer too large for any number",
                R"({"kind": "scene", "objects": [{"name": "a", "layer": 1)" +
                    std::string(400, '0') + R"(}]})",
                "/objects/0/layer", "fits a double-precision value"},
        BadCase{
            "integer field beyond int",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"count": 5000000000}}]}]})",
            "/objects/0/components/0/fields/count", "an integer from -2147483648 to 2147483647"},
        BadCase{
            "float field beyond float",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"speed": 1e300}}]}]})",
            "/objects/0/components/0/fields/speed", "range of a float"},
        BadCase{
            "vector element beyond float",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"offset": [0, 0, -1e39]}}]}]})",
            "/objects/0/components/0/fields/offset/2", "range of a float"},
        BadCase{
            "rotation beyond float",
            R"({"kind": "scene", "objects": [{"name": "a", "transform": {"rotation": [0, 1e39, 0]}}]})",
            "/objects/0/transform/rotation/1", "range of a float"},
        BadCase{
            "enumeration beyond int",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"mode": 18446744073709551615}}]}]})",
            "/objects/0/components/0/fields/mode", "\"blink\""},
        BadCase{
            "call argument beyond float",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"onClick": [{"target": "a", "method": "ping", "arg": 1e39}]}}]}]})",
            "/objects/0/components/0/fields/onClick/0/arg", "range of a float"},
        BadCase{"layer beyond int wrapping to a valid one",
                R"({"kind": "scene", "objects": [{"name": "a", "layer": 4294967301}]})",
                "/objects/0/layer", "0 to 31"},
        BadCase{"invalid UTF-8 in a string",
                "{\"kind\": \"scene\", \"objects\": [{\"name\": \"\xff\"}]}", "/objects/0/name",
                "valid JSON"},
        BadCase{"wrong kind", R"({"kind": "template", "root": {"name": "x"}})", "/kind",
                "\"scene\""},
        BadCase{
            "unknown class",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "Nope"}]}]})",
            "/objects/0/components/0/class", "a known component class, not \"Nope\""},
        BadCase{
            "unknown field",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"speeed": 1}}]}]})",
            "/objects/0/components/0/fields/speeed", "a field of LoaderFields"},
        BadCase{
            "wrong type",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"count": "three"}}]}]})",
            "/objects/0/components/0/fields/count", "an integer"},
        BadCase{
            "bad enum",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"mode": "dim"}}]}]})",
            "/objects/0/components/0/fields/mode", "\"blink\""},
        BadCase{
            "dangling reference",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"target": "a/ghost"}}]}]})",
            "/objects/0/components/0/fields/target", "\"a/ghost\" names none"},
        BadCase{
            "reference to a missing component",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"recorder": "a"}}]}]})",
            "/objects/0/components/0/fields/recorder", "a component"},
        BadCase{
            "asset outside the content",
            R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"notes": "../secret.txt"}}]}]})",
            "/objects/0/components/0/fields/notes", "text asset"},
        BadCase{"unknown object key",
                R"({"kind": "scene", "objects": [{"name": "a", "colour": 1}]})",
                "/objects/0/colour", "object keys"},
        BadCase{"nameless child",
                R"({"kind": "scene", "objects": [{"name": "a", "children": [{"tag": "x"}]}]})",
                "/objects/0/children/0/name", "name"},
        BadCase{"layer out of range",
                R"({"kind": "scene", "objects": [{"name": "a", "layer": 40}]})", "/objects/0/layer",
                "0 to 31"}),
    [](const ::testing::TestParamInfo<BadCase>& p) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "bad
        // enum" becomes "bad_enum". The results must also stay distinct, or the suite will not
        // register.
        std::string n = p.param.name;
        for (char& ch : n) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

TEST_F(ContentFolder, AMissingSceneOrAPathAsNameIsRefused) {
    Engine engine(EngineOptions{root});
    ScopedLogCapture log;
    EXPECT_EQ(engine.loadScene("absent"), nullptr);
    EXPECT_EQ(engine.loadSceneAsync("../scenes/absent"), nullptr);
    // One error for each refused call, the second being refused although it is asynchronous: it
    // returns null at once instead of an operation that fails later.
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

TEST_F(ContentFolder, AnAsynchronousLoadReportsProgressAndCompletesOnceBetweenFrames) {
    std::string objects;
    for (int i = 0; i < 10; ++i) {
        // The comma goes in front of every object but the first, so the list has no trailing
        // comma, which JSON forbids.
        objects += std::string(i ? "," : "") + "{\"name\": \"o" + std::to_string(i) +
                   "\", \"components\": [{\"class\": \"Recorder\"}]}";
    }
    write("scenes/big.json", "{\"kind\": \"scene\", \"objects\": [" + objects + "]}");
    EngineOptions opt{root};
    // Ten objects at four per frame take three frames: 4, 8, then 10. That is why completion is
    // expected in frame 3.
    opt.loadBudget = 4;
    Engine engine(opt);
    // With a scene already active, the one loaded next must leave it so.
    engine.createScene("startup");
    auto op = engine.loadSceneAsync("big");
    ASSERT_NE(op, nullptr);
    ASSERT_NE(engine.sceneByName("big"), nullptr) << "looked up as soon as loading began";
    EXPECT_FALSE(engine.sceneByName("big")->isLoaded());
    int completions = 0;
    std::int64_t completedIn = -1;
    op->onCompleted([&](AsyncOperation& o) {
        ++completions;
        completedIn = engine.frameCount();
        EXPECT_EQ(engine.phase(), 1);
        EXPECT_FLOAT_EQ(o.progress(), 1.0f);
    });
    std::vector<float> progress;
    // Runs two frames past the expected end, so that a completion callback fired a second time
    // would be counted.
    for (int f = 0; f < 5; ++f) {
        engine.step();
        progress.push_back(op->progress());
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedIn, 3);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    EXPECT_TRUE(engine.sceneByName("big")->isLoaded());
    EXPECT_EQ(engine.activeScene()->name(), "startup") << "additive: the active scene stays";
    EXPECT_NE(engine.find("o9"), nullptr);
}

TEST_F(ContentFolder, UnloadingASceneDestroysItsObjectsAndSwitchingTheActiveSceneWorks) {
    write(
        "scenes/a.json",
        R"({"kind": "scene", "objects": [{"name": "inA", "components": [{"class": "Recorder"}]}]})");
    write("scenes/b.json", R"({"kind": "scene", "objects": [{"name": "inB"}]})");
    Engine engine(EngineOptions{root});
    Scene* a = engine.loadScene("a");
    // The second argument loads b beside a; a remains the active scene until it is switched below.
    Scene* b = engine.loadScene("b", true);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(engine.activeScene(), a);
    EXPECT_TRUE(engine.setActiveScene(SceneHandle{b->id()}));
    // Drops whatever the loads recorded, so the comparison below sees just the calls made by
    // unloading.
    probes::calls().clear();
    auto op = engine.unloadSceneAsync(SceneHandle{a->id()});
    ASSERT_NE(op, nullptr);
    // Asking for the unload destroys nothing yet: the object can still be found until the next
    // step.
    EXPECT_NE(engine.find("inA"), nullptr);
    engine.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.find("inA"), nullptr);
    // The order matters: a component is disabled before it is destroyed.
    EXPECT_EQ(probes::calls(), (std::vector<std::string>{"inA:disable@1.1", "inA:destroy@1.1"}));
    EXPECT_EQ(engine.activeScene(), b);
}

TEST_F(ContentFolder, TemplatesAreResourcesInstantiatedWithRemappedReferences) {
    write("resources/Thumb.json", R"({"kind": "template", "root": {"name": "Thumb",
      "components": [{"class": "LoaderFields", "fields": {"target": "Thumb/Image"}}],
      "children": [{"name": "Image"}]}})");
    Engine engine(EngineOptions{root});
    // Resources are named without their folder and extension, so "Thumb" stands for
    // resources/Thumb.json.
    auto tmpl = engine.resources()->load<TemplateAsset>("Thumb");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(engine.resources()->load<TextAsset>("Thumb"), nullptr) << "a template is not a text";
    SceneObject* a = engine.instantiate(tmpl->root());
    SceneObject* b = engine.instantiate(tmpl->root());
    EXPECT_EQ(a->name(), "Thumb(Clone)");
    // The stored reference must lead to the copy's own Image, not to the template's or to that of
    // the other copy. The copied root is called "Thumb(Clone)", so the path "Thumb/Image" from the
    // file no longer matches it.
    EXPECT_EQ(a->getComponent<Fields>()->target.get(), a->findChild("Image"));
    EXPECT_EQ(b->getComponent<Fields>()->target.get(), b->findChild("Image"));
}

} // namespace

namespace {

// Objects nested `depth` deep through "children", or arrays nested inside a field.
std::string nestedChildren(std::size_t depth) {
    std::string s = R"({"kind": "scene", "objects": [)";
    for (std::size_t i = 0; i < depth; ++i) {
        // Each wrapper adds two JSON levels, an object and its "children" array. A depth of 2
        // gives a, a, z from the outside in, and a depth of 0 just z.
        s += R"({"name": "a", "children": [)";
    }
    s += R"({"name": "z"})";
    for (std::size_t i = 0; i < depth; ++i) {
        s += "]}";
    }
    return s + "]}";
}

std::string nestedArrays(std::size_t depth) {
    // A depth of 2 writes [[]]. The text is well-formed JSON, so the nesting limit is the first
    // thing it can break at great depth.
    return R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "LoaderFields", "fields": {"timeouts": )" +
           std::string(depth, '[') + std::string(depth, ']') + "}}]}]}";
}

TEST_F(ContentFolder, NestingBeyondTheLimitIsRefusedAtItsPlaceWithoutRecursingIntoIt) {
    struct Case {
        const char* name;
        std::string json;
        const char* pointerStart;
    };
    const Case cases[] = {
        {"objects 100000 deep", nestedChildren(100000), "/objects/0/children/0/children/0/"},
        {"objects 10000 deep", nestedChildren(10000), "/objects/0/children/0/children/0/"},
        {"arrays 100000 deep in a field", nestedArrays(100000),
         "/objects/0/components/0/fields/timeouts/0/0/0/"},
    };
    for (const Case& c : cases) {
        write("scenes/deep.json", c.json);
        Engine engine(EngineOptions{root});
        ScopedLogCapture log;
        EXPECT_EQ(engine.loadScene("deep"), nullptr) << c.name;
        const std::vector<std::string> messages = log.messages();
        ASSERT_GE(messages.size(), 1u) << c.name;
        const std::string& m = messages.front();
        // rfind with position 0 looks at the start of the string alone, so this is a prefix test
        // that does not search the whole message.
        EXPECT_EQ(m.rfind(std::string("scenes/deep.json at ") + c.pointerStart, 0), 0u)
            << c.name << ": " << m.substr(0, 200);
        EXPECT_NE(m.find("expected at most 128 levels of nested objects and arrays"),
                  std::string::npos)
            << c.name;
        // The pointer names the 129th level: 128 tokens before it.
        const std::string pointer = m.substr(0, m.find(": expected"));
        // One of the 129 slashes belongs to "scenes/deep.json"; the other 128 each begin a token
        // of the pointer. The scene's own object is level 1 and has no token, so level 129 has
        // 128.
        EXPECT_EQ(std::count(pointer.begin(), pointer.end(), '/'), 129) << c.name;
    }
}

// The scene object and its array take 2 levels, the 62 wrappers 124 and the innermost object 1:
// 127 in all, within the limit of 128. One more wrapper would make 129 and be refused.
TEST_F(ContentFolder, NestingWithinTheLimitLoadsAndCountsEveryObject) {
    // 63 child levels: 2 JSON levels each, under the scene's object and "objects" array.
    write("scenes/deep.json", nestedChildren(62));
    EngineOptions opt{root};
    // 63 objects at five per frame need 13 frames, which fits in the 20 allowed below.
    opt.loadBudget = 5;
    Engine engine(opt);
    engine.createScene("startup");
    auto op = engine.loadSceneAsync("deep");
    ASSERT_NE(op, nullptr);
    // The cap turns a load that does not finish into a failed check instead of an endless loop.
    for (int f = 0; f < 20 && !op->isDone(); ++f) {
        engine.step();
    }
    ASSERT_TRUE(op->isDone());
    std::string path;
    // The scene has 62 objects named "a" above "z", so the path repeats "a/" as often.
    for (int i = 0; i < 62; ++i) {
        path += "a/";
    }
    EXPECT_NE(engine.findByPath(path + "z"), nullptr) << "the deepest object is built";
}

TEST_F(ContentFolder, ATemplateWithANumberTooLargeIsALoadErrorOfTheSceneThatNamesIt) {
    write(
        "resources/Thumb.json",
        R"({"kind": "template", "root": {"name": "Thumb", "transform": {"scale": [1, 1, 1e999]}}})");
    write("scenes/uses.json", R"({"kind": "scene", "objects": [{"name": "a", "components": [
        {"class": "LoaderFields", "fields": {"notes": "resources/Thumb.json"}}]}]})");
    Engine engine(EngineOptions{root});
    ScopedLogCapture log;
    // The same file is requested twice, first directly as a template and then through the scene's
    // "notes" field. Both must fail, and the capture spans both.
    EXPECT_EQ(engine.resources()->load<TemplateAsset>("Thumb"), nullptr);
    EXPECT_EQ(engine.loadScene("uses"), nullptr);
    // All messages are joined into one text, so the two checks depend neither on their order nor
    // on which load logged them. One message must point to the number in the template, the other
    // to the field in the scene that names the file.
    const std::string all = ::testing::PrintToString(log.messages());
    EXPECT_NE(all.find("resources/Thumb.json at /root/transform/scale/2: expected a number that "
                       "fits a double-precision value, not 1e999"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("scenes/uses.json at /objects/0/components/0/fields/notes"),
              std::string::npos)
        << all;
}

} // namespace
