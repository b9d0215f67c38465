#pragma once

#include <cstdint>

// 64-bit hash of a byte string, for source contents and cook plans. Reads byte-wise, so
// bytes need no alignment.
std::uint64_t hash_bytes64(const void* bytes, std::uint64_t length);
