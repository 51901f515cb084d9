#pragma once
/// A click delivered to an interface control's object. The pointer router finds the
/// object (the nearest one with a control at or above the element under the pointer) and
/// calls click() in the input step; scripts ask canClick() first to say why a click would
/// do nothing.

#include <string>

namespace rt {

class SceneObject;

namespace ui {

/// True when a click on `object` would reach a control: the object is active in the
/// hierarchy, no enabled canvas group on it or above lets pointer hits through, and an
/// enabled, interactable control on it takes clicks. Otherwise false and, when asked,
/// `whyNot` says why for the caller's error line.
bool canClick(const SceneObject& object, std::string* whyNot = nullptr);

/// Clicks the element on `object`: when canClick holds, the first control on it that
/// takes clicks handles the click (a button raises onClick, a toggle flips) and the
/// result is true. Otherwise nothing happens and the result is false, with `whyNot`.
bool click(SceneObject& object, std::string* whyNot = nullptr);

} // namespace ui

} // namespace rt
