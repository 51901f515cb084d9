/*
 * Registers its fields and greet by name, then logs greetings built from them.
 */
#include "platform/demo/Greeter.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace rt {

void Greeter::describe(ClassBuilder<Greeter>& b) {
    b.field("greeting", &Greeter::greeting)
        .field("lastGreeting", &Greeter::lastGreeting)
        .method("greet", &Greeter::greet);
}

void Greeter::onStart() {
    Log::info("Greeter ready on '{}'", object().path());
}

void Greeter::greet(const std::string& name) {
    lastGreeting = greeting + ", " + name + "!";
    // Passed as a finished message, so braces in a name are not read as format fields.
    Log::info(lastGreeting);
}

} // namespace rt
