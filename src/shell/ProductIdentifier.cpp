#include "shell/ProductIdentifier.h"

namespace portiqa {

std::string productIdentifier(std::string_view name) {
    // Lengths count 16-bit text units; a non-ASCII name would differ, and names of models
    // are ASCII by the content's convention.
    constexpr std::size_t kPrefix = 6;
    constexpr std::size_t kSuffix = 7;
    if (name.size() <= kPrefix + kSuffix) {
        return {};
    }
    return std::string(name.substr(kPrefix, name.size() - kPrefix - kSuffix));
}

} // namespace portiqa
