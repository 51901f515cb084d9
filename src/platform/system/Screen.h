#pragma once
/// The screen's size in pixels, as components that fit the display read it. The engine's
/// service (installed by the app's Services): the desktop keeps it to the drawable size,
/// headless runs use 1280 x 720 unless a test or the command line sets another.

namespace rt {

class Engine;

class Screen {
public:
    static constexpr const char* kServiceName = "Screen";
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    /// The engine's installed screen; MissingService when there is none.
    static Screen& of(Engine& engine);

    virtual ~Screen() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// The size the app now sees (a resized window, a script's or test's size).
    virtual void setSize(int width, int height) = 0;
};

} // namespace rt
