/*
 * Handles a press on a menu button by reading the menu's current state once and acting on that
 * reading. OnClick turns away presses while the menu is busy, then shows the next page or starts
 * the delayed scan routine, fires the state's trigger and brings the button up to date. The
 * lifecycle callbacks do no more than keep the animator handle and the button's clickability
 * current. The trigger lookups are free functions over state names, so they hold no state of their
 * own.
 */
#include "shell/ButtonSiguiente.h"

#include "platform/core/SceneObject.h"
#include "platform/routine/NextFrame.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/ui/Button.h"
#include "shell/MenuGuard.h"

namespace portiqa {

// No match gives an empty string, not null, so a caller can test the first character without a
// null check.
const char* nextTrigger(const rt::AnimatorStateInfo& s) {
    if (s.IsName("menuIdle")) {
        return "Salir";
    }
    if (s.IsName("menuIdle2")) {
        return "Salir2";
    }
    if (s.IsName("menuIdle3")) {
        return "AbrirFicha";
    }
    return "";
}

const char* backTrigger(const rt::AnimatorStateInfo& s) {
    if (s.IsName("menuIdle2")) {
        return "Entrar";
    }
    if (s.IsName("menuIdle3") || s.IsName("fichaAbierta")) {
        return "Entrar2";
    }
    return "";
}

const char* closeTrigger(const rt::AnimatorStateInfo& s) {
    return s.IsName("fichaAbierta") ? "CerrarFicha" : "";
}

void ButtonSiguiente::describe(rt::ClassBuilder<ButtonSiguiente>& b) {
    b.field("animation", &ButtonSiguiente::animation)
        .field("siguiente", &ButtonSiguiente::siguiente)
        .field("logosComunes", &ButtonSiguiente::logosComunes)
        .method("OnClick", &ButtonSiguiente::OnClick)
        .routine("ctivaScanRA", &ButtonSiguiente::ctivaScanRA);
}

void ButtonSiguiente::onCreate() {
    if (animation) {
        animator.reset(animation->getComponent<rt::Animator>());
    }
}

void ButtonSiguiente::onEnable() {
    followMenu(*this, m_button, animator.get());
}

void ButtonSiguiente::onUpdate() {
    followMenu(*this, m_button, animator.get());
}

void ButtonSiguiente::onLateUpdate() {
    followMenu(*this, m_button, animator.get());
}

void ButtonSiguiente::OnClick() {
    animator.reset(animation->getComponent<rt::Animator>());
    if (menuBusy(engine(), *animator)) {
        return;
    }
    state = animator->GetCurrentAnimatorStateInfo(0);
    const bool scan = siguiente && siguiente->compareTag(kScanTag);
    // In menuIdle3 the page is left alone but AbrirFicha still fires; in fichaAbierta nextTrigger
    // gives "", so no trigger fires either.
    if (!state.IsName("fichaAbierta") && !state.IsName("menuIdle3") && siguiente) {
        if (scan) {
            startRoutine("ctivaScanRA");
        } else {
            siguiente->setActive(true);
        }
    }
    if (const char* trigger = nextTrigger(state); *trigger) {
        animator->SetTrigger(trigger);
    }
    if (scan) {
        logosComunes->setActive(false);
    }
    // Runs after SetTrigger, so the button already reflects the press instead of waiting for the
    // next update.
    followMenu(*this, m_button, animator.get());
}

rt::Routine ButtonSiguiente::ctivaScanRA() {
    // The named local keeps the menu counted as busy across both waits; an unnamed temporary would
    // end the move at this statement.
    const MenuMoves::Move move = MenuMoves::of(engine()).begin(*animator);
    co_await rt::WaitSeconds{0.5f};
    // The scan page hides the menu, and a hidden menu's state machine stands still: a move
    // not yet ended (long frames end it later in game time) would stay under way, and the
    // menu busy, until the menu shows again. The page waits for the move's end.
    while (animator && animator->IsInTransition(0)) {
        co_await rt::NextFrame{};
    }
    siguiente->setActive(true);
}

} // namespace portiqa
