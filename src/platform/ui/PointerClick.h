#pragma once
/// The headless form of a pointer click on an interface element, addressed by its
/// object (the session command `click PATH`). A desktop backend finds the element by
/// hit-testing the topmost one under the pointer and then goes through the same checks.

#include <string>

namespace rt {

class SceneObject;

namespace ui {

/// Clicks the element on `object`: when the object is active in the hierarchy, no
/// enabled canvas group on it or above lets pointer hits through, and an enabled,
/// interactable control on it (a button) takes clicks, the control handles the click
/// (the button raises onClick) and the result is true. Otherwise nothing happens, the
/// result is false and, when asked, `whyNot` says why for the caller's error line.
bool click(SceneObject& object, std::string* whyNot = nullptr);

} // namespace ui

} // namespace rt
