#pragma once
/// A sample component of the demo: toggles a target object every `period` seconds and
/// counts the toggles. The hello scene uses it to show routines, references and fields at
/// work.

#include "platform/core/Component.h"

namespace demo {

class Blinker : public rt::Component {
public:
    static constexpr const char* kClassName = "Blinker";
    static void describe(rt::ClassBuilder<Blinker>& b);

    rt::Handle<rt::SceneObject> target;
    float period = 1.0f;
    int toggles = 0;

    /// Toggles the target every period, for ever.
    rt::Routine blink();
    /// Stops blinking and leaves the target as it is.
    void stop();

protected:
    void onStart() override;
};

} // namespace demo
