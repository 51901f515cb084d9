#pragma once
/// The close-sheet button: fires "CerrarFicha" when the sheet is open; emptying the sheet
/// is a separate handler wired to the same button. Presses while the menu is still
/// carrying out an earlier one are ignored (shell/MenuGuard.h).

#include "platform/animator/Animator.h"
#include "platform/core/Component.h"

namespace rt {
class Button;
}

namespace portiqa {

class ButtonCerrarFicha : public rt::Component {
public:
    static constexpr const char* kClassName = "ButtonCerrarFicha";
    static void describe(rt::ClassBuilder<ButtonCerrarFicha>& b);

    rt::Handle<rt::SceneObject> animation;

    void OnClick();

protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    /// Again after the menu's state machine has moved this frame, so that a click in the
    /// next frame finds the button as the menu now is, whatever the frame time.
    void onLateUpdate() override;

private:
    rt::Handle<rt::Animator> animator;
    rt::AnimatorStateInfo state;
    rt::Handle<rt::Button> m_button;
};

} // namespace portiqa
