// The door panels.
#include "Builders.h"
#include "Kit.h"

namespace models {} // namespace models
