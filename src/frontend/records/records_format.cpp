/*
 * Turns plain values into glyph codes without drawing or keeping state. The caller passes in the
 * glyph table, and both layouts have a fixed length, so columns line up from row to row. Single
 * glyphs are all fetched through records_glyph, so an empty table text gives -1 instead of a read
 * past its end.
 */
#include "frontend/records/records_format.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kRecordsMoneyLimit = 99'999'999u;
constexpr std::size_t kRecordsDigitCount = 10;
constexpr std::size_t kRecordsBlankable = kRecordsNumberGlyphs - 1; // the last digit always shows
constexpr std::uint32_t kFramesPerHour = 216'000u;
constexpr std::uint32_t kFramesPerMinute = 3'600u;
constexpr std::uint32_t kFramesPerTenSeconds = 600u;
constexpr std::uint32_t kFramesPerSecond = 60u;
constexpr std::uint32_t kRecordsMostHours = 99u;

std::int16_t unit_glyph(const RecordsGlyphs& glyphs, std::size_t unit)
{
    return records_glyph(glyphs.units[unit]);
}

std::int16_t digit_glyph(const RecordsGlyphs& glyphs, std::uint32_t digit)
{
    return records_glyph(glyphs.digits[digit % RecordsGlyphs::kDigits]);
}

} // namespace

std::int16_t records_glyph(std::span<const std::int16_t> text)
{
    return text.empty() ? std::int16_t(-1) : text.front();
}

RecordsNumberText records_number_codes(const RecordsGlyphs& glyphs, std::uint32_t value, std::uint32_t flags)
{
    // Clamping comes before the multiplication: at most 999,999,990 results, which still fits 32
    // bits and the ten digits.
    if ((flags & kRecordsMoney) != 0)
        value = std::min(value, kRecordsMoneyLimit) * 10u;
    std::array<std::uint32_t, kRecordsDigitCount> digits{};
    for (std::size_t i = kRecordsDigitCount; i-- > 0; value /= 10u)
        digits[i] = value % 10u;

    const std::int16_t blank = unit_glyph(glyphs, 0);
    const std::int16_t separator = unit_glyph(glyphs, 3);
    RecordsNumberText text;
    std::size_t at = 0;
    for (std::size_t i = 0; i < kRecordsDigitCount; ++i) {
        // A separator goes before the 2nd, 5th and 8th digit.
        if (i == 1 || i == 4 || i == 7)
            text.number[at++] = separator;
        text.number[at++] = digit_glyph(glyphs, digits[i]);
    }
    // Blanks from the left until a digit other than zero turns up. For 1234 the glyphs are
    // 0,000,001,234; places 0 to 7 are blanked and the loop stops at the 1, leaving 1,234. For 0
    // only the last place keeps its zero.
    const std::int16_t zero = digit_glyph(glyphs, 0);
    for (std::size_t i = 0; i < kRecordsBlankable; ++i) {
        if (text.number[i] != zero && text.number[i] != separator)
            break;
        text.number[i] = blank;
    }

    if ((flags & kRecordsMoney) != 0)
        text.suffix = {unit_glyph(glyphs, 7)};
    else if ((flags & kRecordsPercent) != 0)
        text.suffix = {unit_glyph(glyphs, 2)};
    else if ((flags & kRecordsCount) != 0)
        text.suffix = {unit_glyph(glyphs, 1)};
    else if ((flags & kRecordsBlankUnit5) != 0)
        text.suffix = {blank, unit_glyph(glyphs, 5)};
    else if ((flags & kRecordsBlankUnit6) != 0)
        text.suffix = {blank, unit_glyph(glyphs, 6)};
    // A unit whose text is empty gives -1, which is dropped here, so the number then simply has no
    // suffix glyph.
    while (!text.suffix.empty() && text.suffix.back() == -1)
        text.suffix.pop_back();
    return text;
}

std::array<std::int16_t, kRecordsTimeGlyphs> records_time_codes(const RecordsGlyphs& glyphs,
                                                                std::uint32_t frames)
{
    // Only the hours are clamped; minutes and seconds come from the remainder and keep running
    // past 99 hours. 225,000 frames give 1 hour and 9,000 left, then 2 minutes and 1,800 left,
    // which is 30 seconds: 01:02:30.
    const std::uint32_t hours = std::min(frames / kFramesPerHour, kRecordsMostHours);
    const std::uint32_t rest = frames % kFramesPerHour;
    const std::uint32_t minutes = rest / kFramesPerMinute;
    const std::uint32_t seconds = rest % kFramesPerMinute;
    const std::int16_t separator = unit_glyph(glyphs, 4);
    return {digit_glyph(glyphs, hours / 10u),
            digit_glyph(glyphs, hours % 10u),
            separator,
            digit_glyph(glyphs, minutes / 10u),
            digit_glyph(glyphs, minutes % 10u),
            separator,
            digit_glyph(glyphs, seconds / kFramesPerTenSeconds),
            digit_glyph(glyphs, seconds / kFramesPerSecond % 10u)};
}
