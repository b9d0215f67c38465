#pragma once

#include <cstddef>
#include <cstdint>

// FNV-1a over 64 bits (the published offset basis and prime): the digest that proves a
// release's default.xbe. One pass over 5.8 MB a byte at a time is most of the setup job's
// own time, so the long inputs take the wide form where the processor has it.
inline constexpr std::uint64_t kFnv1a64Basis = 0xcbf29ce484222325ULL;
inline constexpr std::uint64_t kFnv1a64Prime = 0x100000001b3ULL;

std::uint64_t fnv1a64(const std::uint8_t* bytes, std::size_t length);

// A byte at a time, from the given state (kFnv1a64Basis for a whole input): the reference
// the wide form is held to.
std::uint64_t fnv1a64_bytewise(const std::uint8_t* bytes, std::size_t length, std::uint64_t hash);

// True when this processor runs the wide form (AVX2).
bool fnv1a64_wide_available();
// The same digest, 512 bytes a step on the vector unit where fnv1a64_wide_available says so
// (bytewise elsewhere).
std::uint64_t fnv1a64_wide(const std::uint8_t* bytes, std::size_t length);
