#include "shell/ButtonCerrarFicha.h"

#include "platform/SceneObject.h"
#include "shell/ButtonSiguiente.h"

namespace portiqa {

void ButtonCerrarFicha::describe(rt::ClassBuilder<ButtonCerrarFicha>& b) {
    b.field("animation", &ButtonCerrarFicha::animation)
        .method("OnClick", &ButtonCerrarFicha::OnClick);
}

void ButtonCerrarFicha::onCreate() {
    if (animation) {
        animator.reset(animation->getComponent<rt::Animator>());
    }
}

void ButtonCerrarFicha::OnClick() {
    state = animator->GetCurrentAnimatorStateInfo(0);
    if (const char* trigger = closeTrigger(state); *trigger) {
        animator->SetTrigger(trigger);
    }
}

} // namespace portiqa
