#pragma once

#include "brindle/api/action_registry.h"

// The framework's one registry for the whole process: empty until the game registers its
// actions, replaced whole by each registration (load_binds_profiles).
ActionRegistry& action_registry();
