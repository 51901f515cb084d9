#pragma once
/// The screen capture service (engine.service<ScreenCapture>()): PNG files of what the
/// screen shows, drawn by the backend's renderer. The headless backend has no renderer:
/// its capture fails, saying so.

#include <filesystem>
#include <string>

namespace rt {

class ScreenCapture {
public:
    static constexpr const char* kServiceName = "ScreenCapture";

    virtual ~ScreenCapture() = default;
    /// A renderer draws the pictures; without one every capture fails.
    virtual bool hasRenderer() const = 0;
    /// Draws the current state of the world (as the last frame left it) to the screen and
    /// writes it as a PNG file of the screen's size at once. False, with `problem` set,
    /// when the file cannot be written.
    virtual bool captureNow(const std::filesystem::path& file, std::string& problem) = 0;
    /// Writes the screen as a PNG file in the render step of the next frame that renders
    /// (the real-time loop's frames); a failure is logged as an error.
    virtual void captureAtEndOfFrame(const std::filesystem::path& file) = 0;
};

} // namespace rt
