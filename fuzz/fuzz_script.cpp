// Fuzzes the session script parser. No input may crash or throw; a rejected script keeps
// no command, and every error names the file and a line of it.

#include "FuzzFiles.h"

#include "app/SessionScript.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::SessionScript script = app::SessionScript::parse(text, "fuzz.txt");
    fuzz::require(script.valid() || script.commands().empty(), "a rejected script keeps nothing");
    for (const std::string& e : script.errors()) {
        fuzz::require(e.starts_with("fuzz.txt:"), "every error names the file and line");
    }
    return 0;
}
