/*
 * Builds a greeting from a settable word and a name, stores it and logs it; with "Hello" and "Ana"
 * the result is "Hello, Ana!". The describe() entries expose both strings and the method by name.
 */
#include "demo/Greeter.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace demo {

void Greeter::describe(rt::ClassBuilder<Greeter>& b) {
    b.field("greeting", &Greeter::greeting)
        .field("lastGreeting", &Greeter::lastGreeting)
        .method("greet", &Greeter::greet);
}

void Greeter::onStart() {
    rt::Log::info("Greeter ready on '{}'", object().path());
}

void Greeter::greet(const std::string& name) {
    lastGreeting = greeting + ", " + name + "!";
    rt::Log::info(lastGreeting);
}

} // namespace demo
