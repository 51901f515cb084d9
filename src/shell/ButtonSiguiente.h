#pragma once
/// The menu's next button: reads the menu state machine's current state and fires the
/// trigger that belongs to it; activates the page entered, or, for the scan object,
/// starts the scan half a second later and hides the common logos. Presses while the menu
/// is still carrying out an earlier one are ignored (shell/MenuGuard.h).

#include "platform/animator/Animator.h"
#include "platform/core/Component.h"

namespace rt {
class Button;
}

namespace portiqa {

/// The tag of the scan object.
inline constexpr const char* kScanTag = "ScanRA";

class ButtonSiguiente : public rt::Component {
public:
    static constexpr const char* kClassName = "ButtonSiguiente";
    static void describe(rt::ClassBuilder<ButtonSiguiente>& b);

    rt::Handle<rt::SceneObject> animation;
    rt::Handle<rt::SceneObject> siguiente;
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
    rt::Routine ctivaScanRA();

    rt::Handle<rt::Animator> animator;
    rt::AnimatorStateInfo state;
    rt::Handle<rt::Button> m_button;
};

/// The trigger a button fires in a state, from the menu's table; empty for none.
const char* nextTrigger(const rt::AnimatorStateInfo& state);
const char* backTrigger(const rt::AnimatorStateInfo& state);
const char* closeTrigger(const rt::AnimatorStateInfo& state);

} // namespace portiqa
