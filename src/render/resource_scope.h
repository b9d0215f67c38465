#pragma once

#include <cstdint>

// The tag every mesh and texture carries: the scope that was current when it was made. One
// release call frees a whole scope.
enum ResourceScope : std::int32_t {
    kScopePermanent = 0, // menus, UI, shared resources; never released
    kScopeBattle = 1,    // a fight's stage, fighters and effects
    kScopeTrophyRoom = 2,
};
