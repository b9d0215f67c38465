#pragma once

#include "brindle/input/binds_profile.h"

// "DefaultBinds" with a fresh id, for a player when no binds profile is loaded.
BindsProfile make_default_binds_profile();
