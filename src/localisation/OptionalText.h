#pragma once
/// A translated text that may be absent. Absent and empty are different: a lookup whose
/// default was itself absent stores an absent text, and files keep the difference.

#include <optional>
#include <string>

namespace Velmora {

/// A text, or no text.
using OptionalText = std::optional<std::string>;

} // namespace Velmora
