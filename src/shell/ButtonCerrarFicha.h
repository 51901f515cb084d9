#pragma once
/// The close-sheet button: fires "CerrarFicha" when the sheet is open; emptying the sheet
/// is a separate handler wired to the same button.

#include "platform/Component.h"
#include "platform/animator/Animator.h"

namespace portiqa {

class ButtonCerrarFicha : public rt::Component {
public:
    static constexpr const char* kClassName = "ButtonCerrarFicha";
    static void describe(rt::ClassBuilder<ButtonCerrarFicha>& b);

    rt::Handle<rt::SceneObject> animation;

    void OnClick();

protected:
    void onCreate() override;

private:
    rt::Handle<rt::Animator> animator;
    rt::AnimatorStateInfo state;
};

} // namespace portiqa
