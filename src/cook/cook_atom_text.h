#pragma once

#include <cstddef>
#include <string_view>

// An atom's bytes and how many bytes of its buffer follow and precede its start: the
// short-integer reader loads eight bytes at a time where at least 32 follow, the
// short-float reader the 16 bytes that end with the atom, without leaving the buffer.
struct CookAtomText {
    std::string_view text;
    std::size_t room = 0;
    std::size_t before = 0;
};
