#pragma once
/// The menu's back button: leaves the scan object at once, brings the common logos back,
/// fires the trigger of the current state, and hides the page left half a second later.
/// Presses while the menu is still carrying out an earlier one are ignored
/// (shell/MenuGuard.h).

#include "platform/animator/Animator.h"
#include "platform/core/Component.h"

namespace rt {
class Button;
}

namespace portiqa {

class ButtonAtras : public rt::Component {
public:
    static constexpr const char* kClassName = "ButtonAtras";
    static void describe(rt::ClassBuilder<ButtonAtras>& b);

    rt::Handle<rt::SceneObject> animation;
    rt::Handle<rt::SceneObject> actual;
    rt::Handle<rt::SceneObject> logosComunes;

    void OnClick();

protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    /// Again after the menu's state machine has moved this frame, so that a click in the
    /// next frame finds the button as the menu now is, whatever the frame time.
    void onLateUpdate() override;

private:
    rt::Routine waitSec();

    rt::Handle<rt::Animator> animator;
    rt::AnimatorStateInfo state;
    rt::Handle<rt::Button> m_button;
};

} // namespace portiqa
