/*
 * Checks calling component methods by name. A component's describe lists its methods with a
 * ClassBuilder; sendMessage then looks for the name on an object's components, hands over a Value
 * and returns how many received it. Such calls can also be stored in a PersistentEvent, which runs
 * them ahead of its listeners, or made through classInfo().call, which reports a CallResult and
 * logs nothing. The receivers record what reached them, and a ScopedLogCapture shows whether a
 * refusal was logged.
 */
#include "Probes.h"

#include "platform/core/Log.h"
#include "platform/reflect/Messages.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// Records its calls in got as text such as "count:7", so a test can compare both the method
// reached and the converted argument. describe is a member, so it may take the address of the
// private methods below.
class Receiver : public Component {
public:
    static constexpr const char* kClassName = "Receiver";
    static void describe(ClassBuilder<Receiver>& b) {
        b.method("ping", &Receiver::ping)
            .method("setFlag", &Receiver::setFlag)
            .method("setCount", &Receiver::setCount)
            .method("setSpeed", &Receiver::setSpeed)
            .method("setText", &Receiver::setText)
            .method("setTarget", &Receiver::setTarget);
    }
    std::vector<std::string> got;

private:
    // Private on purpose: messages reach methods that are not public.
    void ping() { got.push_back("ping"); }
    void setFlag(bool b) { got.push_back(b ? "flag:true" : "flag:false"); }
    void setCount(int n) { got.push_back("count:" + std::to_string(n)); }
    // std::to_string prints a float with six decimals, so 2 becomes "speed:2.000000", the form the
    // cases below expect.
    void setSpeed(float f) { got.push_back("speed:" + std::to_string(f)); }
    void setText(const std::string& s) { got.push_back("text:" + s); }
    void setTarget(SceneObject* o) {
        got.push_back("target:" + (o ? o->name() : std::string("none")));
    }
};

class OtherReceiver : public Component {
public:
    static constexpr const char* kClassName = "OtherReceiver";
    static void describe(ClassBuilder<OtherReceiver>& b) { b.method("ping", &OtherReceiver::ping); }
    int pings = 0;
    void ping() { ++pings; }
};

TEST(Messages, EveryComponentThatListsTheMethodReceivesItInOrder) {
    Engine engine;
    SceneObject* o = engine.createObject("o");
    auto* a = o->addComponent<Receiver>();
    auto* b = o->addComponent<OtherReceiver>();
    auto* c = o->addComponent<Receiver>();
    ScopedLogCapture log;
    // Two Receivers and one OtherReceiver list ping, so the result is 3: sending does not stop at
    // the first match or the first class.
    EXPECT_EQ(sendMessage(*o, "ping"), 3);
    EXPECT_EQ(a->got, std::vector<std::string>{"ping"});
    EXPECT_EQ(b->pings, 1);
    EXPECT_EQ(c->got, std::vector<std::string>{"ping"});
    EXPECT_TRUE(log.records().empty());
}

TEST(Messages, NoReceiverLogsOneErrorNamingObjectAndMethod) {
    Engine engine;
    SceneObject* o = engine.createObject("Panel");
    o->addComponent<OtherReceiver>();
    ScopedLogCapture log;
    EXPECT_EQ(sendMessage(*o, "OnBotonNada"), 0);
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains("OnBotonNada"));
    EXPECT_TRUE(log.contains("'Panel'"));
}

struct ArgCase {
    const char* method;
    Value arg;
    const char* expected; // what the receiver recorded, or "" when nothing was called
    bool error;
};

class MessageArguments : public ::testing::TestWithParam<ArgCase> {};

TEST_P(MessageArguments, ReachTheMethodOrAreRefusedWithAnError) {
    const ArgCase& c = GetParam();
    Engine engine;
    SceneObject* o = engine.createObject("o");
    SceneObject* door = engine.createObject("door");
    auto* r = o->addComponent<Receiver>();
    ScopedLogCapture log;
    Value arg = c.arg;
    // The rows are built before the test makes its Engine, so they cannot hold a pointer to door.
    // The text "<door>" marks the wish for one, and it is swapped in a copy because the parameter
    // is const.
    if (arg.kind() == ArgKind::String && arg.asString() == "<door>") {
        arg = Value(door);
    }
    sendMessage(*o, c.method, arg);
    // An empty string starts with its terminator, so *c.expected is 0 and nothing may have been
    // called. "text:" is not empty: setText with "" is a real call.
    if (*c.expected) {
        ASSERT_EQ(r->got.size(), 1u) << c.method;
        EXPECT_EQ(r->got[0], c.expected);
    } else {
        EXPECT_TRUE(r->got.empty()) << c.method;
    }
    EXPECT_EQ(log.count(LogLevel::Error), c.error ? 1u : 0u) << c.method;
    if (c.error) {
        EXPECT_TRUE(log.contains("Receiver")) << "the error names the class";
    }
}

// An int is accepted for a float, but an int for a bool and a string for an int are refused. ping
// takes no parameter, so its argument is dropped, while setText with an empty Value is refused
// because there is nothing to pass.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageArguments,
    ::testing::Values(ArgCase{"ping", Value("ignored"), "ping", false},
                      ArgCase{"setFlag", Value(true), "flag:true", false},
                      ArgCase{"setCount", Value(7), "count:7", false},
                      ArgCase{"setSpeed", Value(2), "speed:2.000000", false},
                      ArgCase{"setSpeed", Value(0.5f), "speed:0.500000", false},
                      ArgCase{"setText", Value(""), "text:", false},
                      ArgCase{"setText", Value("hola"), "text:hola", false},
                      ArgCase{"setTarget", Value("<door>"), "target:door", false},
                      ArgCase{"setText", Value(), "", true},
                      ArgCase{"setCount", Value("seven"), "", true},
                      ArgCase{"setFlag", Value(1), "", true}));

TEST(PersistentCalls, AnEventRunsItsAuthoredCallsThenItsListeners) {
    Engine engine;
    SceneObject* o = engine.createObject("o");
    auto* r = o->addComponent<Receiver>();
    PersistentEvent click;
    click.calls.push_back(
        PersistentCall{Handle<SceneObject>(o), "", "setCount", Value(3), {}, false});
    // With the last field true the method gets the value given to invoke instead of the stored
    // one, hence "flag:false" although Value() is stored here. The call above has false there and
    // keeps its own 3.
    click.calls.push_back(
        PersistentCall{Handle<SceneObject>(o), "Receiver", "setFlag", Value(), {}, true});
    std::vector<std::string> order;
    // The listener notes how many calls were recorded when it ran; 2 shows that both authored
    // calls came first.
    click.addListener(
        [&](const Value&) { order.push_back("listener:" + std::to_string(r->got.size())); });
    click.invoke(Value(false));
    EXPECT_EQ(r->got, (std::vector<std::string>{"count:3", "flag:false"}));
    EXPECT_EQ(order, std::vector<std::string>{"listener:2"});
}

TEST(PersistentCalls, ACallToADestroyedTargetLogsAndDoesNothing) {
    Engine engine;
    SceneObject* o = engine.createObject("o");
    o->addComponent<Receiver>();
    PersistentEvent click;
    click.calls.push_back(PersistentCall{Handle<SceneObject>(o), "", "ping", Value(), {}, false});
    engine.destroy(o);
    engine.step();
    // The capture starts after the destruction, so the count covers only what invoke logs.
    ScopedLogCapture log;
    click.invoke();
    EXPECT_EQ(log.count(LogLevel::Error, "destroyed"), 1u);
}

TEST(Messages, ADirectCallByNameReportsItsResultWithoutLogging) {
    Engine engine;
    auto* r = engine.createObject("o")->addComponent<Receiver>();
    ScopedLogCapture log;
    EXPECT_EQ(r->classInfo().call(*r, "nothing", Value()), CallResult::NoSuchMethod);
    EXPECT_EQ(r->classInfo().call(*r, "setText", Value()), CallResult::MissingArgument);
    // An absent value and one of the wrong kind are told apart: Value() gives MissingArgument,
    // Value(true) gives WrongArgument.
    EXPECT_EQ(r->classInfo().call(*r, "setText", Value(true)), CallResult::WrongArgument);
    EXPECT_EQ(r->classInfo().call(*r, "setText", Value("x")), CallResult::Ok);
    EXPECT_TRUE(log.records().empty());
}

} // namespace
