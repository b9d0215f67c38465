#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The glyphs the records' numbers and times are laid out with: the texts of the unit table
// (0 blank, 1 count, 2 percent, 3 thousands separator, 4 time separator, 5 and 6 suffixes
// after a blank, 7 money) and of the ten digits. A text stands for its first glyph; an empty
// one for the end code -1.
struct RecordsGlyphs {
    static constexpr std::size_t kUnits = 8;
    static constexpr std::size_t kDigits = 10;
    std::array<std::vector<std::int16_t>, kUnits> units;
    std::array<std::vector<std::int16_t>, kDigits> digits;
};

// The number flags: which suffix follows the number (the first one set wins); money is also
// clamped to 99,999,999 and shown ten times over.
inline constexpr std::uint32_t kRecordsMoney = 0x4;
inline constexpr std::uint32_t kRecordsPercent = 0x8;
inline constexpr std::uint32_t kRecordsCount = 0x10;
inline constexpr std::uint32_t kRecordsBlankUnit5 = 0x20;
inline constexpr std::uint32_t kRecordsBlankUnit6 = 0x40;

inline constexpr std::size_t kRecordsNumberGlyphs = 13; // d,ddd,ddd,ddd
inline constexpr std::size_t kRecordsTimeGlyphs = 8;    // hh:mm:ss

// A number as the records lay it out: thirteen glyphs, leading zeros and separators blanked
// (the last digit always shows), and its suffix without trailing end codes.
struct RecordsNumberText {
    std::array<std::int16_t, kRecordsNumberGlyphs> number{};
    std::vector<std::int16_t> suffix;
};

RecordsNumberText records_number_codes(const RecordsGlyphs& glyphs, std::uint32_t value, std::uint32_t flags);
// A frame count at 60 a second as hh:mm:ss, hours at most 99, every digit kept.
std::array<std::int16_t, kRecordsTimeGlyphs> records_time_codes(const RecordsGlyphs& glyphs,
                                                                std::uint32_t frames);
// The glyph a text stands for.
std::int16_t records_glyph(std::span<const std::int16_t> text);
