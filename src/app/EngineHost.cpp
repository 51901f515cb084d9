/*
 * Carries out the commands of a session script on a running engine and answers with a Result: ok,
 * failed when an expectation does not hold, error when a command cannot be carried out. Paths
 * become scene objects through resolve, and pointer commands aimed at an object go through
 * touchPoint, which finds a pixel where it can really be touched, before the router gets a press,
 * move or release. The pointer methods share m_drag, the gesture in progress, and m_pressedPath,
 * the path of the last press. A drag lives across frames, so runFrame has to be called between
 * commands for it to end by itself.
 */
#include "app/EngineHost.h"

#include "app/SessionCommand.h"
#include "backends/headless/HeadlessDevices.h"
#include "backends/headless/HeadlessSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/SceneObject.h"
#include "platform/input/KeyNames.h"
#include "platform/input/PointerRouter.h"
#include "platform/reflect/Messages.h"
#include "platform/render/ScreenCapture.h"
#include "platform/system/Screen.h"
#include "platform/text/TextDisplay.h"
#include "platform/tracking/ImageTracker.h"
#include "platform/ui/PointerClick.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// The whole word must be the number: "1.5" is read, while "1.5s" and "" are refused.
// std::from_chars ignores the locale, so the decimal sign is a point on every machine.
bool parseNumber(std::string_view s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A message's argument from a script word, read as the kind the method takes.
bool argumentFor(rt::ArgKind kind, const std::string& word, const EngineHost& host, rt::Value& out,
                 std::string& why) {
    // A word that does not fit its kind gives false with `why` set and leaves `out` as it was, so
    // the caller can report the reason without sending anything.
    switch (kind) {
    // A method that takes nothing still gets the word as a string, so a surplus argument is no
    // error here.
    case rt::ArgKind::None:
    case rt::ArgKind::String:
        out = rt::Value(word);
        return true;
    case rt::ArgKind::Bool:
        if (word == "true" || word == "false") {
            out = rt::Value(word == "true");
            return true;
        }
        why = "the method takes a bool (true or false), not " + quote(word);
        return false;
    case rt::ArgKind::Int: {
        int i = 0;
        // Fractions and values beyond int are refused rather than cut: "2.5" stops at the point
        // and "2147483648" is out of range.
        auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), i);
        if (ec == std::errc() && p == word.data() + word.size()) {
            out = rt::Value(i);
            return true;
        }
        why = "the method takes an integer, not " + quote(word);
        return false;
    }
    case rt::ArgKind::Float: {
        double d = 0;
        if (parseNumber(word, d)) {
            out = rt::Value(static_cast<float>(d));
            return true;
        }
        why = "the method takes a number, not " + quote(word);
        return false;
    }
    // The word is a path in the same notation as the command's own target, looked up now, so the
    // object must already exist when the message is sent.
    case rt::ArgKind::Object:
        if (rt::SceneObject* o = host.resolve(word)) {
            out = rt::Value(o);
            return true;
        }
        why = "the method takes an object and there is none at " + quote(word);
        return false;
    }
    return false;
}

// Puts an actual value into a failure message: strings go through quote like the other texts of
// these messages, and the rest is shown as JSON.
std::string describeJson(const nlohmann::json& j) {
    return j.is_string() ? quote(j.get<std::string>()) : j.dump();
}

} // namespace

// Compares a field's JSON with the text a script expects. The text is parsed as JSON first; when
// that fails it stands for itself, so fr_FR needs no quotes and becomes the string "fr_FR". The
// last argument of parse turns exceptions off, which is why a bad text shows up as a discarded
// value.
bool fieldValueMatches(const nlohmann::json& actual, std::string_view expected) {
    nlohmann::json want = nlohmann::json::parse(expected.begin(), expected.end(), nullptr, false);
    if (want.is_discarded()) {
        want = std::string(expected);
    }
    // A std::function rather than a plain lambda, because the comparison calls itself for the
    // elements of nested arrays.
    std::function<bool(const nlohmann::json&, const nlohmann::json&)> same =
        [&](const nlohmann::json& a, const nlohmann::json& w) {
            if (a.is_number() && w.is_number()) {
                const double x = a.get<double>(), y = w.get<double>();
                // The tolerance is 0.0001 up to a magnitude of 1 and grows with the expected value
                // beyond that: 1000 accepts 999.9 to 1000.1. It is needed because a float field
                // holding 0.1 comes back as about 0.1000000015, which is not equal to the double
                // 0.1.
                return std::fabs(x - y) <= 1e-4 * std::max(1.0, std::fabs(y));
            }
            if (a.is_array() && w.is_array()) {
                // Arrays match element by element in order and must have the same length, so a
                // vector has to be written out in full.
                if (a.size() != w.size()) {
                    return false;
                }
                for (std::size_t i = 0; i < a.size(); ++i) {
                    if (!same(a[i], w[i])) {
                        return false;
                    }
                }
                return true;
            }
            // A string field holding 12 is compared with the raw text, since the expected 12 was
            // parsed as a number and would not equal the string "12".
            if (a.is_string() && !w.is_string()) {
                return a.get<std::string>() ==
                       std::string(expected); // e.g. a name that looks like a number
            }
            // What is left compares exactly, objects included, so numbers inside an object get no
            // tolerance.
            return a == w;
        };
    return same(actual, want);
}

// Keeps a reference to the app and a plain pointer to its engine, so the app must outlive the
// host. From here on log lines go to m_log and usage events to m_events.
EngineHost::EngineHost(App& app, HostOptions options)
    : m_app(app), m_options(std::move(options)), m_engine(&app.engine()) {
    rt::Log::addSink(&m_log);
    m_journalListener = m_engine->journal().subscribe([this](const nlohmann::json& e) {
        // The journal also carries entries of other types; those of type "event" are kept. A
        // missing category or action becomes an empty string.
        if (e.value("type", "") == "event") {
            m_events.push_back(UsageEvent{e.value("category", ""), e.value("action", "")});
        }
    });
}

// The listener holds `this` and the log holds the address of m_log, so both are taken back before
// the members go away.
EngineHost::~EngineHost() {
    m_engine->journal().unsubscribe(m_journalListener);
    rt::Log::removeSink(&m_log);
}

// A path that starts with '#' begins at a tagged object, other paths are left to findByPath. For
// "#Player/Hand/Left" the slash is at 7, so the tag is the 6 characters "Player" and "Hand/Left"
// is looked up below that object. "#Player" alone gives the tagged object itself. The result is
// null when nothing matches.
rt::SceneObject* resolvePath(const rt::Engine& engine, std::string_view path) {
    if (!path.empty() && path.front() == '#') {
        const auto slash = path.find('/');
        rt::SceneObject* tagged =
            engine.findWithTag(path.substr(1, slash == std::string_view::npos ? slash : slash - 1));
        if (!tagged || slash == std::string_view::npos) {
            return tagged;
        }
        return tagged->findChild(path.substr(slash + 1));
    }
    return engine.findByPath(path);
}

rt::SceneObject* EngineHost::resolve(std::string_view path) const {
    return resolvePath(*m_engine, path);
}

SessionHost::Result EngineHost::language(std::string_view name) {
    m_engine->environment().systemLanguage = std::string(name);
    return Result::ok();
}

// Adds to the words already there, so two commands with a and b leave both, in that order.
SessionHost::Result EngineHost::args(const std::vector<std::string>& words) {
    auto& a = m_engine->environment().args;
    a.insert(a.end(), words.begin(), words.end());
    return Result::ok();
}

SessionHost::Result EngineHost::start() {
    std::string problem;
    if (!m_app.start(m_options.scene, problem)) {
        return Result::error(problem);
    }
    return Result::ok();
}

// Advances the app by one frame of the fixed dt, and refuses once the app has asked to quit.
SessionHost::Result EngineHost::runFrame() {
    if (m_engine->quitRequested()) {
        return Result::error("the app has quit");
    }
    // With the calls drag, frame, drag, frame, frame, the first two frames find the flag set and
    // the third finds it clear, so the release comes there. It must come before the step for the
    // app to see it in that same frame.
    if (m_drag.active && !m_drag.draggedSinceFrame) {
        endDrag(); // the drag's frames are over: the finger goes up in this one
    }
    m_drag.draggedSinceFrame = false;
    m_app.step(m_options.dt);
    return Result::ok();
}

namespace {

// Rounds to whole pixels for messages: (640.5, 359.4) reads (641, 359).
std::string pixelText(glm::vec2 p) {
    return "(" + std::to_string(int(std::lround(p.x))) + ", " +
           std::to_string(int(std::lround(p.y))) + ")";
}

} // namespace

// Finds the pixel at which the object at `path` can be touched, with a reason when it cannot. The
// object must exist, have a point on the screen, and be what the pointer meets there. `at` is
// written only on success.
SessionHost::Result EngineHost::touchPoint(std::string_view path, glm::vec2& at) {
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::error("there is no object at " + quote(path));
    }
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    rt::PointerRouter& router = rt::PointerRouter::of(*m_engine);
    std::string why;
    const std::optional<glm::vec2> p =
        router.screenPointOf(*o, screen.width(), screen.height(), why);
    if (!p) {
        return Result::error(why);
    }
    rt::SceneObject* hit = router.hitAt(p->x, p->y, screen.width(), screen.height());
    if (!hit) {
        return Result::error("nothing takes the pointer at " + pixelText(*p) + ", the centre of " +
                             quote(path) + " on the screen");
    }
    // A hit on something inside the object counts, such as a label within a button. Any other hit
    // means that something lies in front of it, and the message names it.
    if (!hit->isDescendantOf(o)) {
        return Result::error(quote(path) + " is covered at " + pixelText(*p) + " by '" +
                             hit->path() + "'");
    }
    at = *p;
    return Result::ok();
}

SessionHost::Result EngineHost::pointOnScreen(double x, double y) const {
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    // The far edges are already outside: at a width of 1280, x = 1279.5 passes and 1280 is
    // refused.
    if (x >= screen.width() || y >= screen.height()) {
        return Result::error("the point " + pixelText({float(x), float(y)}) +
                             " is outside the screen of " + std::to_string(screen.width()) + " x " +
                             std::to_string(screen.height()) + " pixels");
    }
    return Result::ok();
}

// Lifts the finger of a running drag at the router's current position, not where the drag began.
// Without a drag it does nothing, which lets the other pointer methods call it first so that two
// gestures do not overlap.
void EngineHost::endDrag() {
    if (!m_drag.active) {
        return;
    }
    m_drag = {};
    rt::PointerRouter& router = rt::PointerRouter::of(*m_engine);
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    const glm::vec2 at = router.position();
    router.release(at.x, at.y, screen.width(), screen.height());
}

// Presses and releases within one call, with no frame in between. The checks come before the
// press, so a refused click sends the object nothing, though it has already ended a running drag.
SessionHost::Result EngineHost::click(std::string_view path) {
    endDrag();
    m_pressedPath.clear();
    glm::vec2 at;
    if (Result r = touchPoint(path, at); !r.isOk()) {
        return r;
    }
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    rt::PointerRouter& router = rt::PointerRouter::of(*m_engine);
    // An interface element answers through the control on it or above it; say at once
    // when that control would ignore the click, rather than letting the script go on.
    if (rt::SceneObject* e = router.elementAt(at.x, at.y, screen.width(), screen.height())) {
        // Objects that are not interface elements skip this check, since elementAt finds none for
        // them, and are pressed directly.
        rt::SceneObject* handler = rt::PointerRouter::handlerOf(*e);
        if (!handler) {
            return Result::error("nothing at " + quote(path) + " takes the click: '" + e->path() +
                                 "' takes the pointer and neither it nor its parents have a "
                                 "control");
        }
        std::string why;
        if (!rt::ui::canClick(*handler, &why)) {
            return Result::error("nothing at " + quote(path) + " takes the click: " + why);
        }
    }
    router.press(at.x, at.y, screen.width(), screen.height());
    router.release(at.x, at.y, screen.width(), screen.height());
    return Result::ok();
}

SessionHost::Result EngineHost::press(std::string_view path) {
    endDrag();
    glm::vec2 at;
    if (Result r = touchPoint(path, at); !r.isOk()) {
        return r;
    }
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    rt::PointerRouter::of(*m_engine).press(at.x, at.y, screen.width(), screen.height());
    // Remembered only after the press went through, and as text rather than as an object, so that
    // release can recognise it even when the path no longer leads to anything.
    m_pressedPath = std::string(path);
    return Result::ok();
}

// Lifts a pointer that is down. On the pressed path it goes up in place; on another path it goes
// up at that object, which must then be touchable, so a press on A can be released on B.
SessionHost::Result EngineHost::release(std::string_view path) {
    endDrag();
    rt::PointerRouter& router = rt::PointerRouter::of(*m_engine);
    if (!router.isDown()) {
        return Result::error("the pointer is not down (press it first)");
    }
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    // The finger pressed on PATH goes up where it is, even when the press hid what it
    // touched (a talk button that gives way to the hang-up button).
    if (m_pressedPath == path) {
        m_pressedPath.clear();
        const glm::vec2 at = router.position();
        router.release(at.x, at.y, screen.width(), screen.height());
        return Result::ok();
    }
    glm::vec2 at;
    if (Result r = touchPoint(path, at); !r.isOk()) {
        return r;
    }
    router.release(at.x, at.y, screen.width(), screen.height());
    return Result::ok();
}

// Works only while the pointer is down on the object or something inside it, judged by a hit test
// at its current position. Forgetting the pressed path means a later release of it is aimed at the
// object afresh.
SessionHost::Result EngineHost::leave(std::string_view path) {
    endDrag();
    m_pressedPath.clear();
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::error("there is no object at " + quote(path));
    }
    rt::PointerRouter& router = rt::PointerRouter::of(*m_engine);
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    const glm::vec2 at = router.position();
    // With the pointer up there is no hit test, so "not down" and "down elsewhere" end in the same
    // error below.
    rt::SceneObject* under =
        router.isDown() ? router.hitAt(at.x, at.y, screen.width(), screen.height()) : nullptr;
    if (!under || !under->isDescendantOf(o)) {
        return Result::error("the pointer is not down on " + quote(path));
    }
    // The finger slides off the object: it leaves, and a release later is no click on it.
    router.leave();
    return Result::ok();
}

// Moves the pointer sideways by dx, counted in pointer axis units. The first call presses at the
// point touchPoint finds; later calls for the same object only move on from where the pointer is,
// so equal steps add up.
SessionHost::Result EngineHost::drag(std::string_view path, double dx) {
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::error("there is no object at " + quote(path));
    }
    rt::PointerRouter& router = rt::PointerRouter::of(*m_engine);
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    // One gesture: the pointer goes down on the object with the first frame of the command
    // and goes up in the first frame without a drag call (runFrame sees to it).
    if (!m_drag.active || m_drag.object.get() != o) {
        endDrag();
        m_pressedPath.clear();
        glm::vec2 at;
        if (Result r = touchPoint(path, at); !r.isOk()) {
            return r;
        }
        router.press(at.x, at.y, screen.width(), screen.height());
        m_drag.object.reset(o);
        m_drag.active = true;
    }
    m_drag.draggedSinceFrame = true;
    const glm::vec2 from = router.position();
    // Dividing by kAxisPerPixel turns axis units into screen pixels, the unit the router moves in.
    // The height stays the same.
    router.move(from.x + float(dx) / rt::PointerRouter::kAxisPerPixel, from.y, screen.width(),
                screen.height());
    return Result::ok();
}

// Like drag, but begun at a pixel instead of an object, with no check of what lies under it.
SessionHost::Result EngineHost::dragAt(double x, double y, double dx) {
    rt::PointerRouter& router = rt::PointerRouter::of(*m_engine);
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    const glm::vec2 start{float(x), float(y)};
    // One gesture per command, as for drag: a drag-at from another point starts another.
    if (!m_drag.active || !m_drag.atPoint || m_drag.at != start) {
        endDrag();
        m_pressedPath.clear();
        if (Result r = pointOnScreen(x, y); !r.isOk()) {
            return r;
        }
        router.press(start.x, start.y, screen.width(), screen.height());
        m_drag.atPoint = true;
        m_drag.at = start;
        m_drag.active = true;
    }
    m_drag.draggedSinceFrame = true;
    const glm::vec2 from = router.position();
    router.move(from.x + float(dx) / rt::PointerRouter::kAxisPerPixel, from.y, screen.width(),
                screen.height());
    return Result::ok();
}

// Unlike click, this does not ask whether anything there takes the click; a point on the screen is
// enough.
SessionHost::Result EngineHost::clickAt(double x, double y) {
    endDrag();
    m_pressedPath.clear();
    if (Result r = pointOnScreen(x, y); !r.isOk()) {
        return r;
    }
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    rt::PointerRouter& router = rt::PointerRouter::of(*m_engine);
    router.press(float(x), float(y), screen.width(), screen.height());
    router.release(float(x), float(y), screen.width(), screen.height());
    return Result::ok();
}

SessionHost::Result EngineHost::pressAt(double x, double y) {
    endDrag();
    // No path is remembered for a press at a point, so a later release by path has to find its
    // object through touchPoint.
    m_pressedPath.clear();
    if (Result r = pointOnScreen(x, y); !r.isOk()) {
        return r;
    }
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    rt::PointerRouter::of(*m_engine).press(float(x), float(y), screen.width(), screen.height());
    return Result::ok();
}

SessionHost::Result EngineHost::releaseAt(double x, double y) {
    endDrag();
    m_pressedPath.clear();
    if (Result r = pointOnScreen(x, y); !r.isOk()) {
        return r;
    }
    const rt::Screen& screen = rt::Screen::of(*m_engine);
    rt::PointerRouter::of(*m_engine).release(float(x), float(y), screen.width(), screen.height());
    return Result::ok();
}

// Grant and deny give the same answer call with true or false. Both report ok; whether a request
// was waiting is not checked here.
SessionHost::Result EngineHost::grant(std::string_view permission) {
    rt::HeadlessPermissions::of(*m_engine).answer(permission, true);
    return Result::ok();
}
SessionHost::Result EngineHost::deny(std::string_view permission) {
    rt::HeadlessPermissions::of(*m_engine).answer(permission, false);
    return Result::ok();
}
SessionHost::Result EngineHost::found(std::string_view target) {
    if (!rt::HeadlessImageTracker::of(*m_engine).found(target)) {
        return Result::error("there is no active image target named " + quote(target));
    }
    return Result::ok();
}
SessionHost::Result EngineHost::lost(std::string_view target) {
    if (!rt::HeadlessImageTracker::of(*m_engine).lost(target)) {
        return Result::error("there is no active image target named " + quote(target));
    }
    return Result::ok();
}
// The capture shows the world as the last frame left it, drawn at once, so that a
// script's last command can be a screenshot and a failure names its line.
SessionHost::Result EngineHost::screenshot(std::string_view file) {
    rt::ScreenCapture& capture = m_engine->require<rt::ScreenCapture>();
    std::string problem;
    // Without a renderer the call is made for the text it leaves in `problem`; the command is an
    // error whatever it returns.
    if (!capture.hasRenderer()) {
        capture.captureNow(std::filesystem::path(file), problem);
        return Result::error(problem);
    }
    if (!capture.captureNow(std::filesystem::path(file), problem)) {
        return Result::error("the screenshot " + std::string(file) + " failed: " + problem);
    }
    return Result::ok();
}

// The whole text must be equal, case and spaces included; a part of it is not enough.
SessionHost::Result EngineHost::expectText(std::string_view path, std::string_view text) {
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::failed("there is no object at " + quote(path));
    }
    auto* display = o->getComponent<rt::TextDisplay>();
    if (!display) {
        return Result::failed("the object has no text display");
    }
    return display->text() == text ? Result::ok()
                                   : Result::failed("it shows " + quote(display->text()));
}

SessionHost::Result EngineHost::expectSound(std::string_view path, std::string_view clip) {
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::failed("there is no object at " + quote(path));
    }
    auto* source = o->getComponent<rt::AudioSource>();
    if (!source) {
        return Result::failed("the object has no audio source");
    }
    // Any sound of that clip on the source is enough. The lines below only choose the message: the
    // clip that plays instead, silence, or one-shots of other clips.
    if (source->isSounding(clip)) {
        return Result::ok();
    }
    const std::string playing = source->playingClipName();
    if (!playing.empty()) {
        return Result::failed("it plays " + quote(playing));
    }
    return Result::failed(source->isSilent() ? "it is silent" : "only other one-shots sound");
}

SessionHost::Result EngineHost::expectSilent(std::string_view path) {
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::failed("there is no object at " + quote(path));
    }
    auto* source = o->getComponent<rt::AudioSource>();
    // An object without an audio source counts as silent, but a missing object is a failure, so a
    // misspelt path does not pass.
    if (!source || source->isSilent()) {
        return Result::ok();
    }
    const std::string playing = source->playingClipName();
    return Result::failed(playing.empty() ? "a one-shot still sounds"
                                          : "it plays " + quote(playing));
}

SessionHost::Result EngineHost::key(std::string_view name) {
    // Checked before queueing, so a misspelt key is reported instead of becoming a press that
    // nothing reads.
    if (!rt::isKeyName(name)) {
        return Result::error("the app reads no key named " + quote(name));
    }
    m_engine->input().queueKeyDown(std::string(name));
    return Result::ok();
}

SessionHost::Result EngineHost::clock(const rt::LocalDateTime& at) {
    rt::HeadlessClock::of(*m_engine).setFixed(at);
    return Result::ok();
}

SessionHost::Result EngineHost::expectEnabled(std::string_view path, std::string_view className,
                                              bool enabled) {
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::failed("there is no object at " + quote(path));
    }
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        rt::Component* c = o->componentAt(i);
        // The first living component with exactly this class name decides. A base class name does
        // not find a derived class, and further components of the same class are not looked at.
        if (c->isDestroyed() || c->classInfo().name() != className) {
            continue;
        }
        if (c->enabled() == enabled) {
            return Result::ok();
        }
        return Result::failed(std::string("it is ") + (c->enabled() ? "enabled" : "disabled"));
    }
    return Result::failed("the object has no " + std::string(className));
}

SessionHost::Result EngineHost::expectChildren(std::string_view path, std::int64_t count) {
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::failed("there is no object at " + quote(path));
    }
    std::int64_t active = 0;
    std::string names;
    // Counts direct children only, and only those active in the hierarchy: with three children of
    // which one is switched off the count is 2. Under an inactive object it is 0. The names are
    // gathered for the failure message.
    for (const auto& child : o->children()) {
        if (child->activeInHierarchy()) {
            ++active;
            names += (names.empty() ? "" : ", ") + quote(child->name());
        }
    }
    if (active == count) {
        return Result::ok();
    }
    return Result::failed("it has " + std::to_string(active) + " active" +
                          (names.empty() ? "" : ": " + names));
}

// Sends a message to the object at `path`. Without an argument an empty Value goes along.
SessionHost::Result EngineHost::send(std::string_view path, std::string_view method,
                                     const std::optional<std::string>& argument) {
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::error("there is no object at " + quote(path));
    }
    rt::Value arg;
    if (argument) {
        // The word is read as the kind of the first receiver's parameter.
        rt::ArgKind kind = rt::ArgKind::String;
        // The first component that has the method settles the kind for the one value sent, so 3
        // arrives as an integer for an int parameter and as text for a string one. When no
        // component has the method the word stays a string.
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            if (const rt::MethodInfo* m = o->componentAt(i)->classInfo().findMethod(method)) {
                kind = m->param;
                break;
            }
        }
        std::string why;
        if (!argumentFor(kind, *argument, *this, arg, why)) {
            return Result::error(why);
        }
    }
    rt::sendMessage(*o, method, arg);
    return Result::ok();
}

SessionHost::Result EngineHost::spawn(std::string_view templateName,
                                      const std::optional<std::string>& parent) {
    rt::SceneObject* under = nullptr;
    // The parent is looked up before the template, so a wrong parent ends the command with nothing
    // loaded or created. Without a parent the instance is made under none.
    if (parent) {
        under = resolve(*parent);
        if (!under) {
            return Result::error("there is no parent object at " + quote(*parent));
        }
    }
    std::shared_ptr<rt::TemplateAsset> tmpl;
    // A slash or ".json" marks an asset path, so "props/Lamp.json" goes to the asset database and
    // "Lamp" to the resources. When the engine has no asset database, a path is tried as a
    // resource name as well.
    const bool isPath = templateName.find('/') != std::string_view::npos ||
                        templateName.find(".json") != std::string_view::npos;
    if (isPath && m_engine->assets()) {
        std::string why;
        tmpl = std::dynamic_pointer_cast<rt::TemplateAsset>(
            m_engine->assets()->tryLoad(templateName, rt::AssetKinds::kTemplate, why));
        if (!tmpl) {
            return Result::error("no template at " + quote(templateName) + ": " + why);
        }
    } else if (m_engine->resources()) {
        tmpl = m_engine->resources()->load<rt::TemplateAsset>(templateName);
    }
    if (!tmpl) {
        return Result::error("no template resource named " + quote(templateName));
    }
    m_engine->instantiate(tmpl->root(), under);
    return Result::ok();
}

SessionHost::Result EngineHost::expectActive(std::string_view path) {
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::failed("there is no object at " + quote(path));
    }
    // Active means the object and its parents are all on. The message tells the two cases apart,
    // because an object switched on under an inactive parent needs a different remedy.
    return o->activeInHierarchy()
               ? Result::ok()
               : Result::failed(o->activeSelf() ? "it is inactive (a parent is inactive)"
                                                : "it is inactive");
}

SessionHost::Result EngineHost::expectInactive(std::string_view path) {
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::failed("there is no object at " + quote(path));
    }
    // A parent that is off is enough to pass, but a missing object is not: it fails above.
    return o->activeInHierarchy() ? Result::failed("it is active") : Result::ok();
}

SessionHost::Result EngineHost::expectField(std::string_view path, std::string_view className,
                                            std::string_view field, std::string_view value) {
    rt::SceneObject* o = resolve(path);
    if (!o) {
        return Result::failed("there is no object at " + quote(path));
    }
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        rt::Component* c = o->componentAt(i);
        if (c->classInfo().name() != className) {
            continue;
        }
        const rt::FieldInfo* f = c->classInfo().findField(field);
        // A field the class does not have is an error rather than a failure, since no value of the
        // object could ever meet the expectation.
        if (!f) {
            return Result::error(std::string(className) + " has no field " + quote(field));
        }
        // Despite its name, write gives the field's current value as JSON; fieldValueMatches then
        // compares it with the script's text, tolerance included.
        const nlohmann::json actual = f->write(*c);
        if (fieldValueMatches(actual, value)) {
            return Result::ok();
        }
        return Result::failed("it is " + describeJson(actual));
    }
    return Result::failed("the object has no " + std::string(className));
}

} // namespace app
