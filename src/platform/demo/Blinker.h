#pragma once
/// A runtime sample: toggles a target object every `period` seconds and counts the
/// toggles. The hello scene uses it to show routines, references and fields at work.

#include "platform/core/Component.h"

namespace rt {

class Blinker : public Component {
public:
    static constexpr const char* kClassName = "Blinker";
    static void describe(ClassBuilder<Blinker>& b);

    Handle<SceneObject> target;
    float period = 1.0f;
    int toggles = 0;

    /// Toggles the target every period, for ever.
    Routine blink();
    /// Stops blinking and leaves the target as it is.
    void stop();

protected:
    void onStart() override;
};

} // namespace rt
