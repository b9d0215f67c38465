/*
 * Lays out the versus state as one fixed 160-byte record whose offsets the static_asserts pin,
 * with reserved_7 and reserved_21 naming the bytes that alignment would otherwise leave as
 * padding. The repeat records follow the pads from step to step, while the round fields carry the
 * flow of the round.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The versus rounds: round state, the round menu and per-seat repeat records.
struct VersusBlock {
    struct ButtonRepeat {
        std::uint16_t previous;
        std::uint16_t held;
        std::uint16_t pressed;
        std::uint16_t reserved_6;
        std::uint16_t repeat;
        std::uint16_t counter;
    };
    struct StickRepeat {
        std::uint16_t previous;
        std::uint16_t directions;
        std::uint16_t entered;
        std::uint16_t released;
        std::uint16_t repeat;
        std::uint16_t counter;
    };

    std::uint8_t active;
    // Indexed by fighter slot, not by seat.
    std::uint8_t in_versus[6];
    std::uint8_t reserved_7;
    std::int32_t round_state;
    std::int32_t round_counter;
    std::int32_t menu_cursor;
    std::uint8_t confirm_open;
    std::uint8_t reserved_21[3];
    std::int32_t confirm_cursor = 1; // the box opens on "no"
    std::int32_t round_result;
    // Entries 0..3 count, by seat, the rounds finished still in; 4..7 those finished out.
    std::int32_t tallies[8];
    ButtonRepeat button_repeats[4];
    StickRepeat stick_repeats[4];
};
static_assert(sizeof(VersusBlock) == 160);
static_assert(offsetof(VersusBlock, round_state) == 8);
static_assert(offsetof(VersusBlock, confirm_open) == 20);
static_assert(offsetof(VersusBlock, confirm_cursor) == 24);
static_assert(offsetof(VersusBlock, tallies) == 32);
static_assert(offsetof(VersusBlock, button_repeats) == 64);
static_assert(offsetof(VersusBlock, stick_repeats) == 112);
