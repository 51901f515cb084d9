#pragma once
/// The AR tracking package's tracker: which printed pages the camera sees. It is told
/// (session commands `found TARGET`, `lost TARGET`) or its backend recognises the pages
/// itself, once a frame in the input step (recognise), and reports what it sees (the
/// desktop's SimulatedTracker; later a camera). The headless tracker recognises nothing:
/// only telling reports pages there. Telling wins: once a target was told found or lost,
/// what a backend sees of it is ignored.

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Engine;
class ImageTarget;

/// One per engine, installed as a service by the app's Services.
class ImageTracker {
public:
    static constexpr const char* kServiceName = "ImageTracker";

    /// The engine's installed tracker; MissingService when there is none.
    static ImageTracker& of(Engine& engine);
    explicit ImageTracker(Engine& engine) : m_engine(engine) {}
    virtual ~ImageTracker() = default;
    ImageTracker(const ImageTracker&) = delete;
    ImageTracker& operator=(const ImageTracker&) = delete;

    /// The image target of that name on an active object, or nullptr.
    ImageTarget* target(std::string_view name) const;
    /// The page of the target was found: its handler runs. False when there is none.
    /// The target counts as told from now on.
    bool found(std::string_view name);
    /// The page of the target was lost. False when there is none. The target counts as
    /// told from now on.
    bool lost(std::string_view name);

    /// True when found() or lost() named the target (even one that did not exist then).
    bool told(std::string_view name) const;
    /// What a backend's recognition sees of a target: the page in view or not. A change
    /// runs the target's found or lost handler; no change, or a told target, does nothing.
    void report(ImageTarget& target, bool inView);

    /// This frame's recognition: reports what the camera sees of the targets.
    virtual void recognise() = 0;

protected:
    Engine& engine() const { return m_engine; }

private:
    void markTold(std::string_view name);

    Engine& m_engine;
    std::vector<std::string> m_told; // few: the pages a script names
};

} // namespace rt
