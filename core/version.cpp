#include "core/version.h"

namespace morvane {

// Defined here alone, so that only this file is built with the version's definition.
const char* const kVersion = MORVANE_VERSION;

}  // namespace morvane
