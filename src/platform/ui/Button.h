#pragma once
/// A push button: a click raises its onClick event, whose authored calls run first and
/// its run-time listeners after them.

#include "platform/reflect/Messages.h"
#include "platform/ui/Selectable.h"

namespace rt {

/// An interface button (content class "Button").
class Button : public Selectable {
public:
    static constexpr const char* kClassName = "Button";
    static void describe(ClassBuilder<Button>& b);

    /// Raised by a click; authored in content, listeners added with onClick.addListener.
    PersistentEvent onClick;

    /// Raises onClick.
    bool onPointerClick() override;
};

} // namespace rt
