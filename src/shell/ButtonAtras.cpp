#include "shell/ButtonAtras.h"

#include "platform/SceneObject.h"
#include "platform/WaitSeconds.h"
#include "shell/ButtonSiguiente.h"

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

void ButtonAtras::OnClick() {
    const bool scan = actual && actual->compareTag(kScanTag);
    if (scan) {
        actual->setActive(false);
    }
    logosComunes->setActive(true);
    state = animator->GetCurrentAnimatorStateInfo(0);
    if (const char* trigger = backTrigger(state); *trigger) {
        animator->SetTrigger(trigger);
    }
    if (actual && !scan) {
        startRoutine("waitSec");
    }
}

rt::Routine ButtonAtras::waitSec() {
    co_await rt::WaitSeconds{0.5f};
    actual->setActive(false);
}

} // namespace portiqa
