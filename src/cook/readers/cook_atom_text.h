#pragma once

#include <cstddef>
#include <string_view>

// An atom's bytes and how many bytes of its buffer precede its start: the short-float
// reader loads the 16 bytes that end with the atom, without leaving the buffer.
struct CookAtomText {
    std::string_view text;
    std::size_t before = 0;
};
