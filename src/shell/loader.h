#pragma once
/// The start-up scene's loader: loads the main scene beside the start-up scene behind a
/// progress bar, fades the start-up interface out in three stages, makes the main scene
/// the active one and unloads the start-up scene (and itself with it).

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

#include <memory>
#include <string>

namespace rt {
class CanvasGroup;
class RawImage;
class Slider;
class UIText;
} // namespace rt

namespace portiqa {

class loader : public rt::Component {
public:
    static constexpr const char* kClassName = "loader";
    static void describe(rt::ClassBuilder<loader>& b);

    rt::Handle<rt::Slider> barraProgreso;
    rt::Handle<rt::CanvasGroup> fadeGroup;
    rt::Handle<rt::RawImage> fondo;
    std::string levelName;
    rt::SceneHandle currentScene;
    rt::SceneHandle loadedScene;
    std::shared_ptr<rt::AsyncOperation> loadOperation;
    bool sceneReady = false;
    /// Set when the scene could not be loaded: the start-up screen then says so, naming
    /// the file and the place, and the app quits with status 1 after the back key or
    /// kFailureTimeout seconds.
    bool loadFailed = false;
    std::string failureText;
    static constexpr double kFailureTimeout = 30.0;
    /// The start-up screen's texts, which show the failure.
    rt::Handle<rt::UIText> titulo;
    rt::Handle<rt::UIText> subtitulo;

protected:
    /// The level-name check.
    void onCreate() override;
    /// The start of loading.
    void onStart() override;

private:
    rt::Routine cargaNivel();
    rt::Routine sinCatalogo();
    void fail(const std::string& problem);
    std::string sceneName(rt::SceneHandle h) const;
    std::string currentSceneName() const { return sceneName(currentScene); }
    std::string loadedSceneName() const { return sceneName(loadedScene); }
    float progress() const { return loadOperation ? loadOperation->progress() : 0.0f; }
};

} // namespace portiqa
