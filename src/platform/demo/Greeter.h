#pragma once
/// A runtime sample: answers the message "greet" with a name by logging a greeting and
/// keeping it in `lastGreeting`; announces itself when it first runs.

#include "platform/core/Component.h"

namespace rt {

class Greeter : public Component {
public:
    static constexpr const char* kClassName = "Greeter";
    static void describe(ClassBuilder<Greeter>& b);

    std::string greeting = "Hello";
    std::string lastGreeting;

    void greet(const std::string& name);

protected:
    void onStart() override;
};

} // namespace rt
