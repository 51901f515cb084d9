/*
 * Carries out a back press on an animated menu and keeps the button in step with that menu. A
 * press is dropped while the menu is busy; otherwise the animator's current state decides the
 * trigger, and waitSec later hides a page that is not the scan object. The followMenu call is
 * repeated on enabling, in both per-frame hooks and after an accepted press.
 */
#include "shell/ButtonAtras.h"

#include "platform/core/SceneObject.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/ui/Button.h"
#include "shell/ButtonSiguiente.h"
#include "shell/MenuGuard.h"

namespace portiqa {

void ButtonAtras::describe(rt::ClassBuilder<ButtonAtras>& b) {
    b.field("animation", &ButtonAtras::animation)
        .field("actual", &ButtonAtras::actual)
        .field("logosComunes", &ButtonAtras::logosComunes)
        .method("OnClick", &ButtonAtras::OnClick)
        .routine("waitSec", &ButtonAtras::waitSec);
}

void ButtonAtras::onCreate() {
    if (animation) {
        animator.reset(animation->getComponent<rt::Animator>());
    }
}

void ButtonAtras::onEnable() {
    followMenu(*this, m_button, animator.get());
}

void ButtonAtras::onUpdate() {
    followMenu(*this, m_button, animator.get());
}

void ButtonAtras::onLateUpdate() {
    followMenu(*this, m_button, animator.get());
}

void ButtonAtras::OnClick() {
    if (animator && menuBusy(engine(), *animator)) {
        return;
    }
    const bool scan = actual && actual->compareTag(kScanTag);
    if (scan) {
        actual->setActive(false);
    }
    logosComunes->setActive(true);
    state = animator->GetCurrentAnimatorStateInfo(0);
    // An empty string means that this state has no trigger to fire; the page is still hidden
    // below.
    if (const char* trigger = backTrigger(state); *trigger) {
        animator->SetTrigger(trigger);
    }
    if (actual && !scan) {
        startRoutine("waitSec");
    }
    followMenu(*this, m_button, animator.get());
}

rt::Routine ButtonAtras::waitSec() {
    // Being a local of the coroutine, this outlasts the wait and is destroyed after actual is
    // hidden.
    MenuMoves::Move move;
    if (animator) {
        move = MenuMoves::of(engine()).begin(*animator);
    }
    co_await rt::WaitSeconds{0.5f};
    actual->setActive(false);
}

} // namespace portiqa
