/*
 * Closes a sheet by firing the trigger that closeTrigger gives for the animator's current state,
 * unless the menu is busy. The animator is looked up once, on creation, and followMenu then uses
 * it on enabling and in both per-frame hooks.
 */
#include "shell/ButtonCerrarFicha.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "shell/ButtonSiguiente.h"
#include "shell/MenuGuard.h"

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

void ButtonCerrarFicha::onEnable() {
    followMenu(*this, m_button, animator.get());
}

void ButtonCerrarFicha::onUpdate() {
    followMenu(*this, m_button, animator.get());
}

void ButtonCerrarFicha::onLateUpdate() {
    followMenu(*this, m_button, animator.get());
}

void ButtonCerrarFicha::OnClick() {
    if (menuBusy(engine(), *animator)) {
        return;
    }
    state = animator->GetCurrentAnimatorStateInfo(0);
    // An empty string means that there is nothing to close in this state, so no trigger is set.
    if (const char* trigger = closeTrigger(state); *trigger) {
        animator->SetTrigger(trigger);
    }
    followMenu(*this, m_button, animator.get());
}

} // namespace portiqa
