#pragma once
/// The AR tracking package's tracker: which printed pages the camera sees. The headless
/// backend is told (session commands `found TARGET`, `lost TARGET`); a camera backend will
/// recognise the pages itself and report through the same calls.

#include <string_view>

namespace rt {

class Engine;
class ImageTarget;

/// One per engine, made on first use by of().
class ImageTracker {
public:
    static ImageTracker& of(Engine& engine);
    /// Use of(); public only so the engine's service map can hold it.
    explicit ImageTracker(Engine& engine) : m_engine(engine) {}
    ImageTracker(const ImageTracker&) = delete;
    ImageTracker& operator=(const ImageTracker&) = delete;

    /// The image target of that name on an active object, or nullptr.
    ImageTarget* target(std::string_view name) const;
    /// The page of the target was found: its handler runs. False when there is none.
    bool found(std::string_view name);
    /// The page of the target was lost. False when there is none.
    bool lost(std::string_view name);

private:
    Engine& m_engine;
};

} // namespace rt
