/*
 * Feeds small JSON texts, mostly faulty ones, to the scene, template, material, clip and state
 * machine readers and checks the errors they report. A table of inputs runs through errorsOf,
 * which hides how each reader is called and where its errors end up, and each row is matched
 * against the file name, the JSON pointer and the start of the expectation. A second table covers
 * enum fields alone, comparing the whole error text. The last tests call the pointer and node
 * helpers directly. A component class defined here gives the scene inputs fields to fill.
 */
#include "platform/animation/AnimationClip.h"
#include "platform/animator/AnimatorController.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace rt;
namespace fs = std::filesystem;

namespace {

// The enumerators count up from 0, and those values are the integers that content may use for the
// field.
enum class Lamp { Off, On, Blink };

} // namespace

// A specialization has to be declared in a namespace that encloses rt, hence the break in the
// unnamed namespace. The order of names must follow the enumerators: "blink" at index 2 stands for
// Lamp::Blink, and the three names give the range 0 to 2 seen in the errors.
template <> struct rt::EnumNames<Lamp> { static constexpr std::array names{"off", "on", "blink"}; };

namespace {

// Offers one enum, one number and one event field, so the inputs below can reach each kind of
// field value through a scene.
class ReaderFields : public Component {
public:
    static constexpr const char* kClassName = "ReaderFields";
    // The names given here are the keys accepted under "fields" in the JSON; a key such as
    // "sp~eed" that matches none of them is reported as an error.
    static void describe(ClassBuilder<ReaderFields>& b) {
        b.field("lamp", &ReaderFields::lamp)
            .field("speed", &ReaderFields::speed)
            .field("onClick", &ReaderFields::onClick);
    }
    Lamp lamp = Lamp::Off;
    float speed = 0;
    PersistentEvent onClick;
};

enum class Reader { Scene, Template, Material, Clip, StateMachine };

// The path serves both as the name handed to the reader and as the start of the error text the
// tests look for, so the two cannot drift apart.
const char* fileOf(Reader r) {
    switch (r) {
    case Reader::Scene:
        return "scenes/t.json";
    case Reader::Template:
        return "resources/t.json";
    case Reader::Material:
        return "materials/t.material.json";
    case Reader::Clip:
        return "animations/t.json";
    case Reader::StateMachine:
        return "animations/t.statemachine.json";
    }
    // Reached only by a value that is none of the enumerators, since each case above returns.
    return "";
}

/// Reads `text` with the reader of its kind, as a file named fileOf(r), and gives every
/// error it reports, one line each; `loaded` says whether something came out.
std::vector<std::string> errorsOf(Reader r, const std::string& text, bool& loaded) {
    // The scene texts name this class, so it must be registered before they are read. This runs
    // once per input, so registering the same class again has to be accepted.
    ClassRegistry::instance().add<ReaderFields>();
    // Must be in place before a reader runs: the material, clip and state machine readers are
    // checked through the log, while ContentBuild keeps its own error list.
    ScopedLogCapture log;
    std::vector<std::string> lines;
    switch (r) {
    case Reader::Scene:
    case Reader::Template: {
        ContentBuild build(fileOf(r), text, r == Reader::Scene ? "scene" : "template");
        // The errors are collected after finish(), which also tells whether the build succeeded.
        loaded = build.finish();
        for (const auto& e : build.errors()) {
            lines.push_back(e.text());
        }
        return lines;
    }
    case Reader::Material: {
        // The process id keeps test processes that run at the same time from sharing, and
        // removing, one another's folder.
        const fs::path root =
            fs::temp_directory_path() / ("velmora-reader-" + std::to_string(::getpid()));
        fs::create_directories(root);
        {
            // The inner block ends the database's life before the folder it was opened on is
            // removed.
            AssetDatabase db(root);
            // The bytes are copied from the text into the source, so no material file is written;
            // only the root folder exists on disk.
            AssetSource source{root / fileOf(r), fileOf(r), "t", {text.begin(), text.end()}};
            loaded = Material::parse(source, db) != nullptr;
        }
        fs::remove_all(root);
        break;
    }
    case Reader::Clip:
        loaded = AnimationClip::fromJson("t", fileOf(r), text) != nullptr;
        break;
    case Reader::StateMachine:
        loaded = AnimatorController::fromJson("t", fileOf(r), text, nullptr) != nullptr;
        break;
    }
    // Only the readers that report to the log get here. Lines below error level are dropped, so a
    // warning with the right words cannot satisfy a test.
    for (const auto& record : log.records()) {
        if (record.level == LogLevel::Error) {
            lines.push_back(record.message);
        }
    }
    return lines;
}

// One faulty text and the error it must cause. The name becomes part of the test's name, so it has
// to be unique in the table and hold only letters, digits and underscores.
struct BadInput {
    const char* name;
    Reader reader;
    std::string text;
    /// What one error line must hold after the file's name: " at POINTER: expected ...".
    const char* wanted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadInput. Failures then show the case's name.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class ContentReaderErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(ContentReaderErrors, NameTheFileThePointerAndWhatWasExpected) {
    const BadInput& c = GetParam();
    // Starts as true so that the check below passes only if errorsOf really sets it to false.
    bool loaded = true;
    const auto lines = errorsOf(c.reader, c.text, loaded);
    EXPECT_FALSE(loaded) << "a file with an error gives nothing";
    // For lit_not_a_boolean this becomes "materials/t.material.json at /lit: expected a boolean
    // (true or false)".
    const std::string wanted = std::string(fileOf(c.reader)) + c.wanted;
    // A substring of any one line is enough, so a reader may add text around the wanted part or
    // report further errors. The file, pointer and expectation must still stand together in a
    // single line.
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(wanted) != std::string::npos;
    });
    EXPECT_TRUE(found) << "wanted: " << wanted << "\nin: " << ::testing::PrintToString(lines);
}

// Left open right after "fields": so that a case can insert its own object there. Errors inside
// that object therefore have pointers starting with /objects/0/components/0/fields.
const std::string kComponent =
    R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "ReaderFields", "fields": )";
// Closes, in order, the component, the components array, the object, the objects array and the
// document. It must change together with the opening text above.
const std::string kComponentEnd = "}]}]}";

// The pointer counts array elements from 0, so the "x" in [[0, 1], "x"] is reported at /keys/1
// under its curve. For a missing member the pointer names the place where it should have been,
// such as /objects. The value 1e400 is beyond the largest double, about 1.8e308, and its error
// must still carry the escaped key: "t/~" becomes t~1~0. The last argument turns each row's name
// into the test's name.
INSTANTIATE_TEST_SUITE_P(
    AcrossReaders, ContentReaderErrors,
    ::testing::Values(
        // Members that must be there.
        BadInput{"scene_without_objects", Reader::Scene, R"({"kind": "scene"})",
                 " at /objects: expected an array of objects"},
        BadInput{"object_without_name", Reader::Template,
                 R"({"kind": "template", "root": {"tag": "x"}})",
                 " at /root/name: expected the object's name, a string"},
        BadInput{"call_without_method", Reader::Scene,
                 kComponent + R"({"onClick": [{"target": "a"}]})" + kComponentEnd,
                 " at /objects/0/components/0/fields/onClick/0/method: expected the method's "
                 "name, a string"},
        BadInput{"curve_without_property", Reader::Clip,
                 R"({"kind": "animation", "curves": [{"keys": [[0, 1]]}]})",
                 " at /curves/0/property: expected one of \"localPosition\""},
        BadInput{"parameter_without_type", Reader::StateMachine,
                 R"({"kind": "statemachine", "parameters": [{"name": "p"}],
                     "layers": [{"states": [{"name": "s"}]}]})",
                 " at /parameters/0/type: expected a string"},
        BadInput{"state_machine_without_layers", Reader::StateMachine,
                 R"({"kind": "statemachine"})", " at /layers: expected an array of at least one"},
        // Members of the wrong type.
        BadInput{"root_not_an_object", Reader::Template, R"({"kind": "template", "root": []})",
                 " at /root: expected an object"},
        BadInput{"active_not_a_boolean", Reader::Scene,
                 R"({"kind": "scene", "objects": [{"name": "a", "active": 1}]})",
                 " at /objects/0/active: expected a boolean"},
        BadInput{"lit_not_a_boolean", Reader::Material, R"({"kind": "material", "lit": "yes"})",
                 " at /lit: expected a boolean (true or false)"},
        BadInput{"clip_length_a_string", Reader::Clip, R"({"kind": "animation", "length": "1s"})",
                 " at /length: expected a number of seconds, 0 or more"},
        BadInput{
            "state_speed_a_string", Reader::StateMachine,
            R"({"kind": "statemachine", "layers": [{"states": [{"name": "s", "speed": "x"}]}]})",
            " at /layers/0/states/0/speed: expected a number within the range of a float"},
        BadInput{"call_dynamic_not_a_boolean", Reader::Scene,
                 kComponent + R"({"onClick": [{"target": "a", "method": "m", "dynamic": 1}]})" +
                     kComponentEnd,
                 " at /objects/0/components/0/fields/onClick/0/dynamic: expected a boolean"},
        // Keys that are not allowed.
        BadInput{"scene_unknown_key", Reader::Scene, R"({"kind": "scene", "objects": [], "x": 1})",
                 " at /x: expected only \"kind\" and \"objects\""},
        BadInput{"material_unknown_key", Reader::Material,
                 R"({"kind": "material", "shader": "toon"})",
                 " at /shader: expected only \"kind\""},
        BadInput{"transition_unknown_key", Reader::StateMachine,
                 R"({"kind": "statemachine", "layers": [{"states": [{"name": "s"}],
                     "transitions": [{"to": "s", "durration": 1}]}]})",
                 " at /layers/0/transitions/0/durration: expected only \"from\", \"to\""},
        BadInput{
            "state_unknown_key", Reader::StateMachine,
            R"({"kind": "statemachine", "layers": [{"states": [{"name": "s", "clip": "c"}]}]})",
            " at /layers/0/states/0/clip: expected only \"name\", \"motion\" and \"speed\""},
        // Keys holding "/" and "~" come out escaped as "~1" and "~0".
        BadInput{"object_key_with_a_slash", Reader::Scene,
                 R"({"kind": "scene", "objects": [{"name": "a", "x/y": 1}]})",
                 " at /objects/0/x~1y: expected one of the object keys"},
        BadInput{"field_name_with_a_tilde", Reader::Scene,
                 kComponent + R"({"sp~eed": 1})" + kComponentEnd,
                 " at /objects/0/components/0/fields/sp~0eed: expected a field of ReaderFields"},
        BadInput{"call_key_with_a_slash", Reader::Scene,
                 kComponent + R"({"onClick": [{"target": "a", "method": "m", "a/rg": 1}]})" +
                     kComponentEnd,
                 " at /objects/0/components/0/fields/onClick/0/a~1rg: expected only \"target\""},
        BadInput{"material_key_with_both", Reader::Material, R"({"kind": "material", "~/": 1})",
                 " at /~0~1: expected only \"kind\""},
        BadInput{
            "curve_key_with_a_slash", Reader::Clip,
            R"({"kind": "animation", "curves": [{"property": "active", "keys": [[0, 1]], "pa/th": ""}]})",
            " at /curves/0/pa~1th: expected only \"path\""},
        BadInput{"clip_key_with_a_tilde", Reader::Clip, R"({"kind": "animation", "wr~ap": "loop"})",
                 " at /wr~0ap: expected only \"kind\""},
        BadInput{"condition_key_with_a_slash", Reader::StateMachine,
                 R"({"kind": "statemachine", "parameters": [{"name": "p", "type": "bool"}],
                     "layers": [{"states": [{"name": "s"}], "transitions": [{"to": "s",
                     "conditions": [{"parameter": "p", "mode": "true", "a/b": 0}]}]}]})",
                 " at /layers/0/transitions/0/conditions/0/a~1b: expected only \"parameter\""},
        BadInput{"number_too_large_under_an_escaped_key", Reader::Template,
                 R"({"kind": "template", "root": {"name": "a", "t/~": 1e400}})",
                 " at /root/t~1~0: expected a number that fits a double-precision value"},
        // Array elements of the wrong kind.
        BadInput{"component_not_an_object", Reader::Scene,
                 R"({"kind": "scene", "objects": [{"name": "a", "components": [3]}]})",
                 " at /objects/0/components/0: expected a component"},
        BadInput{"call_not_an_object", Reader::Scene,
                 kComponent + R"({"onClick": ["m"]})" + kComponentEnd,
                 " at /objects/0/components/0/fields/onClick/0: expected a call"},
        BadInput{"colour_element_a_string", Reader::Material,
                 R"({"kind": "material", "color": [1, "red", 0]})",
                 " at /color/1: expected a number from 0 to 1"},
        BadInput{
            "key_element_a_string", Reader::Clip,
            R"({"kind": "animation", "curves": [{"property": "active", "keys": [[0, 1], "x"]}]})",
            " at /curves/0/keys/1: expected a key [time, value] of numbers"},
        BadInput{"condition_a_number", Reader::StateMachine,
                 R"({"kind": "statemachine", "layers": [{"states": [{"name": "s"}],
                     "transitions": [{"to": "s", "conditions": [7]}]}]})",
                 " at /layers/0/transitions/0/conditions/0: expected a trigger's name"},
        BadInput{"parameter_not_an_object", Reader::StateMachine,
                 R"({"kind": "statemachine", "parameters": [true],
                     "layers": [{"states": [{"name": "s"}]}]})",
                 " at /parameters/0: expected a parameter object"}),
    [](const auto& p) { return std::string(p.param.name); });

// A value for the lamp field and what should come of it. The JSON text is inserted as it stands,
// so a name has to bring its own quotes.
struct EnumValue {
    const char* name;
    std::string json;
    bool loads;
    Lamp lamp; // when it loads
};

void PrintTo(const EnumValue& c, std::ostream* os) {
    *os << c.name;
}

class EnumFields : public ::testing::TestWithParam<EnumValue> {};

// Covers both outcomes: an accepted value must arrive in the component, and a refused one must
// give exactly one error with this full text.
TEST_P(EnumFields, TakeTheirNamesAndIntegersOfTheirValuesOnly) {
    const EnumValue& c = GetParam();
    ClassRegistry::instance().add<ReaderFields>();
    // With 1.5 as the value, the inserted part reads {"lamp": 1.5}.
    ContentBuild build("scenes/t.json", kComponent + R"({"lamp": )" + c.json + "}" + kComponentEnd,
                       "scene");
    // Stops the test on a mismatch, since the roots are only worth taking after a successful
    // build. The message shows how many errors there were.
    ASSERT_EQ(build.finish(), c.loads) << ::testing::PrintToString(build.errors().size());
    if (c.loads) {
        auto roots = build.takeRoots();
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->getComponent<ReaderFields>()->lamp, c.lamp);
        return;
    }
    // Checked before the first element is read, and it also rules out a second report of the same
    // value.
    ASSERT_EQ(build.errors().size(), 1u);
    // A refused number is repeated at the end, so 3 gives a text ending in ", not 3". A refused
    // string, recognised by its opening quote, is not repeated: for "dim" the text ends after
    // "blink".
    EXPECT_EQ(build.errors()[0].text(),
              "scenes/t.json at /objects/0/components/0/fields/lamp: expected an integer from 0 "
              "to 2 or one of \"off\", \"on\", \"blink\"" +
                  std::string(c.json.front() == '"' ? "" : ", not " + c.json));
}

// The values 0 and 2 are the ends of the accepted range, and -1 and 3 lie just outside it.
// 18446744073709551615 is too large for a signed 64-bit integer, and the error must still show its
// digits unchanged. "On" is refused because names are matched with their case.
INSTANTIATE_TEST_SUITE_P(
    Values, EnumFields,
    ::testing::Values(EnumValue{"first_integer", "0", true, Lamp::Off},
                      EnumValue{"last_integer", "2", true, Lamp::Blink},
                      EnumValue{"name", R"("on")", true, Lamp::On},
                      EnumValue{"one_past_the_last", "3", false, {}},
                      EnumValue{"negative", "-1", false, {}},
                      EnumValue{"beyond_any_integer", "18446744073709551615", false, {}},
                      EnumValue{"a_fraction", "1.5", false, {}},
                      EnumValue{"an_unknown_name", R"("dim")", false, {}},
                      EnumValue{"wrong_case", R"("On")", false, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The tilde has to be escaped before the slash. For "b~/c" that gives b~0~1c; the other way round,
// the tilde in the new ~1 would be escaped again. The empty pointer stands for the whole document,
// and an empty key still adds its slash, so /a/ differs from /a.
TEST(ContentPointers, EscapeTildeAndSlashInKeysAndNumberArrayElements) {
    EXPECT_EQ(childPointer("", "a"), "/a");
    EXPECT_EQ(childPointer("/a", "b~/c"), "/a/b~0~1c");
    EXPECT_EQ(childPointer("/a", "~1"), "/a/~01") << "an escape written in a key is escaped again";
    EXPECT_EQ(childPointer("/a", ""), "/a/");
    // The explicit type picks the form for array indexes, which are written as plain decimal
    // digits.
    EXPECT_EQ(childPointer("/a", std::size_t{12}), "/a/12");
}

TEST(ContentNodes, ReadRequiredAndOptionalMembersAndLeaveTheValueAloneWhenWrong) {
    // 5000000000 is a valid JSON integer but above 2147483647, the largest 32-bit int, so "big"
    // tests the range and "s" the type.
    const Json doc = Json::parse(R"({"n": 4, "big": 5000000000, "s": "x", "b": true})");
    ContentErrors errors("f.json");
    // Errors go to the list passed in here, and the empty pointer makes the node the document's
    // root, so its members are reported as /big or /s.
    const ContentNode node(doc, "", errors);
    int n = -1;
    EXPECT_TRUE(node.read("n", n, "an int"));
    EXPECT_EQ(n, 4);
    // Shared by the three failing reads below; any of them writing a partial or default value
    // would show up as something other than 7.
    int kept = 7;
    EXPECT_FALSE(node.read("absent", kept, "an int")) << "missing and optional: no error";
    EXPECT_FALSE(node.read("big", kept, "an int that fits"));
    EXPECT_FALSE(node.read("s", kept, "an int, not a string"));
    EXPECT_EQ(kept, 7);
    std::string s;
    // Need::Required makes the missing key an error. The read of "absent" above leaves it out and
    // fails silently.
    EXPECT_FALSE(node.read("gone", s, "a string", Need::Required));
    bool b = false;
    EXPECT_TRUE(node.read("b", b, "a boolean"));
    EXPECT_TRUE(b);
    std::vector<std::string> texts;
    for (const auto& e : errors.list()) {
        texts.push_back(e.text());
    }
    // Three entries in the order of the reads: the optional missing member adds none, and neither
    // do the successful reads.
    EXPECT_EQ(texts, (std::vector<std::string>{"f.json at /big: expected an int that fits",
                                               "f.json at /s: expected an int, not a string",
                                               "f.json at /gone: expected a string"}));
}

} // namespace
