#pragma once
/// A sample component of the demo: answers the message "greet" with a name by logging a
/// greeting and keeping it in `lastGreeting`; announces itself when it first runs.

#include "platform/core/Component.h"

namespace demo {

class Greeter : public rt::Component {
public:
    static constexpr const char* kClassName = "Greeter";
    static void describe(rt::ClassBuilder<Greeter>& b);

    std::string greeting = "Hello";
    std::string lastGreeting;

    void greet(const std::string& name);

protected:
    void onStart() override;
};

} // namespace demo
