#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One owned-part slot of the garages. A slot whose garage byte is -1, tune 0 and first
// name code -1 holds nothing, whatever its kind and part say.
struct OwnedPart {
    static constexpr int kNameCodes = 9;

    std::int8_t garage; // the garage 0..9 holding the part, -1 none
    std::int8_t tune;   // -99..99
    // 0 body, 1 leg, 2 arm weapon, 3 back weapon, 4 chip, 5 option (6 colour and
    // 7 sticker for the shops' price look-ups); -1 empty.
    std::int16_t kind;
    std::int16_t part;                         // catalogue row of that kind, -1 none
    std::array<std::int16_t, kNameCodes> name; // text codes, -1 no character

    friend bool operator==(const OwnedPart&, const OwnedPart&) = default;
};
static_assert(sizeof(OwnedPart) == 24);
static_assert(offsetof(OwnedPart, kind) == 2);
static_assert(offsetof(OwnedPart, part) == 4);
static_assert(offsetof(OwnedPart, name) == 6);

// The garages hold this many owned-part slots, indexed by slot number.
inline constexpr int kOwnedPartSlotCount = 255;

// The empty slot a new game and a save reader start from.
inline constexpr OwnedPart empty_owned_part()
{
    return OwnedPart{-1, 0, -1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
}
