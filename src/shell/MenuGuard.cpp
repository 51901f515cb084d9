/*
 * Decides whether a menu may take a press and passes the answer on to its button. Each running
 * move holds a token that raises a counter shared per animator and lowers it on destruction;
 * menuBusy joins that counter with the animator's own transition and trigger state.
 */
#include "shell/MenuGuard.h"

#include "platform/animator/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace portiqa {

MenuMoves& MenuMoves::of(rt::Engine& engine) {
    return engine.stateOrMake<MenuMoves>([] { return std::make_shared<MenuMoves>(); });
}

MenuMoves::Move::Move(std::shared_ptr<int> count) : m_count(std::move(count)) {
    ++*m_count;
}

// Moving empties the source pointer, so its destructor lowers nothing and the move is counted
// once.
MenuMoves::Move::Move(Move&& other) noexcept : m_count(std::move(other.m_count)) {}

MenuMoves::Move& MenuMoves::Move::operator=(Move&& other) noexcept {
    if (this != &other) {
        // The move held so far ends here, before the other one is taken over.
        if (m_count) {
            --*m_count;
        }
        m_count = std::move(other.m_count);
    }
    return *this;
}

MenuMoves::Move::~Move() {
    if (m_count) {
        --*m_count;
    }
}

MenuMoves::Move MenuMoves::begin(const rt::Animator& animator) {
    auto& count = m_counts[&animator];
    if (!count) {
        count = std::make_shared<int>(0);
    }
    return Move(count);
}

bool MenuMoves::moving(const rt::Animator& animator) const {
    auto it = m_counts.find(&animator);
    // Entries stay in the map at zero after their moves end, so presence alone does not mean
    // moving.
    return it != m_counts.end() && *it->second > 0;
}

bool menuBusy(rt::Engine& engine, const rt::Animator& animator) {
    return animator.IsInTransition(0) || animator.anyTriggerSet() ||
           MenuMoves::of(engine).moving(animator);
}

void followMenu(rt::Component& menuButton, rt::Handle<rt::Button>& button,
                const rt::Animator* animator) {
    if (!button) {
        button.reset(menuButton.getComponent<rt::Button>());
        if (!button) {
            return;
        }
    }
    // A button without an animator stays clickable.
    button->setInteractable(!animator || !menuBusy(menuButton.engine(), *animator));
}

} // namespace portiqa
