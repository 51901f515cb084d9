#pragma once
/// What keeps a press on the menu from acting on a menu that is still carrying out the
/// previous one. A menu button reads the state machine's current state, which during a
/// transition is the state being left: a second press then would fire a trigger that no
/// transition from the state entered takes, and that stays set until a later visit
/// takes it by surprise (a blank page), or activate a page that the first press's
/// half-second move is about to hide. So while the menu is busy the menu buttons take no
/// presses at all: their OnClick returns at once, and their Button stops taking clicks,
/// so that the other handlers wired to the same button (a card's sheet builder, the close
/// button's emptying) do not run either.

#include "platform/core/Handle.h"

#include <memory>
#include <unordered_map>

namespace rt {
class Animator;
class Button;
class Component;
class Engine;
} // namespace rt

namespace portiqa {

/// The half-second moves of the menu buttons under way, per state machine: the page left
/// still showing (back) and the scan about to start (next). One per engine.
class MenuMoves {
public:
    static MenuMoves& of(rt::Engine& engine);

    /// Held by a move's routine while it runs; the move ends when it is destroyed, also
    /// when the routine is stopped.
    class Move {
    public:
        Move() = default;
        explicit Move(std::shared_ptr<int> count);
        Move(Move&& other) noexcept;
        Move& operator=(Move&& other) noexcept;
        Move(const Move&) = delete;
        Move& operator=(const Move&) = delete;
        ~Move();

    private:
        std::shared_ptr<int> m_count;
    };

    Move begin(const rt::Animator& animator);
    bool moving(const rt::Animator& animator) const;

private:
    std::unordered_map<const rt::Animator*, std::shared_ptr<int>> m_counts;
};

/// True while the menu of this state machine is still carrying out a press: a transition
/// runs on its first layer, a fired trigger has not been taken yet, or a menu button's
/// half-second move is under way.
bool menuBusy(rt::Engine& engine, const rt::Animator& animator);

/// Lets the button on the menu button's object take clicks exactly while the menu is not
/// busy. Called by the menu buttons when activated, every frame and after a press.
void followMenu(rt::Component& menuButton, rt::Handle<rt::Button>& button,
                const rt::Animator* animator);

} // namespace portiqa
