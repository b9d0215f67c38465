#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The machine build of one garage: owned-part slot numbers. A slot number outside
// 0..254 (negative ones included) leaves the place empty.
struct GarageBuild {
    static constexpr int kOptions = 10;
    static constexpr int kNameCodes = 9;
    static constexpr std::uint8_t kStartSticker = 205;

    std::int16_t body;
    std::int16_t leg;
    std::array<std::int16_t, 2> arm;  // arm A, arm B
    std::array<std::int16_t, 2> back; // back A, back B
    std::int16_t chip;
    std::array<std::int16_t, kOptions> option;
    std::array<std::int16_t, kNameCodes> name; // text codes, -1 no character
    std::uint8_t color;                        // colour row
    std::uint8_t sticker;                      // sticker row

    friend bool operator==(const GarageBuild&, const GarageBuild&) = default;
};
static_assert(sizeof(GarageBuild) == 54);
static_assert(offsetof(GarageBuild, chip) == 12);
static_assert(offsetof(GarageBuild, option) == 14);
static_assert(offsetof(GarageBuild, name) == 34);
static_assert(offsetof(GarageBuild, color) == 52);

// The empty build of a new game: every place and name code -1, colour 0, sticker 205.
inline constexpr GarageBuild empty_garage_build()
{
    GarageBuild b{};
    b.body = b.leg = b.chip = -1;
    b.arm.fill(-1);
    b.back.fill(-1);
    b.option.fill(-1);
    b.name.fill(-1);
    b.color = 0;
    b.sticker = GarageBuild::kStartSticker;
    return b;
}
