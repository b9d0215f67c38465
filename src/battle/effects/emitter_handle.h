#pragma once

#include <cstdint>

// An emitter of the pool: its slot in the low 32 bits, its serial in the high 32 bits; a
// handle of a slot that has since been reused is refused.
using EmitterHandle = std::int64_t;

inline constexpr EmitterHandle kNoEmitter = -1;
