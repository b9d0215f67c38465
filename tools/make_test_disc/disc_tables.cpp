/*
 * Writes the font's code tables and then the game's record arrays, each described by a list of
 * columns with offsets, kinds and ranges. For every row a zeroed record is filled column by
 * column, and an array is written in one piece once all its rows are done. Names go into the
 * string pool along the way, so a record holds only their addresses. The font pairs are also what
 * the made-up Shift-JIS names are drawn from, which keeps names and font in step. A failed write
 * ends the work with false.
 */
#include "make_test_disc/disc_tables.h"

#include <cstring>

namespace {

constexpr const char* kTablesOwner = "tables";

// How tables_record fills a column and how many bytes it writes. A column takes more than one
// number for the curves and the part slots.
enum class TablesField {
    name,  // address of a Shift-JIS name (now and then 0 or an empty name)
    latin, // address of an ASCII name
    row,   // signed 32-bit: the record's own index
    i8,    // signed or unsigned bytes, 16- and 32-bit numbers in [lo, hi]
    i16,
    i32,
    f32,       // a float of quarters in [lo, hi]
    curve_f32, // tune curves: base in [lo, hi], additions within hi - lo
    curve_i32,
    curve_i16,
    part, // build part slot: a part row in [lo, hi] and a tune
    bark, // 0, or an address of the event section
};

// An offset from the start of the record and the range to draw from, both ends included. Kinds
// that ignore the range, such as names, leave it at 0.
struct TablesColumn {
    std::uint16_t offset;
    TablesField field;
    std::int32_t lo = 0;
    std::int32_t hi = 0;
};

// The columns needn't cover the whole row: bytes that no column writes stay 0.
struct TablesArray {
    std::uint32_t address;
    int rows;
    std::uint32_t row_size;
    std::vector<TablesColumn> columns;
};

using F = TablesField;

// Numbers in each column's range, so every record reads as a plausible one.
std::vector<TablesArray> tables_arrays()
{
    // Shared by the arm and back weapons, whose records have the same 200 bytes. The last curve
    // starts at 184 and takes 16, which fills the record exactly.
    const std::vector<TablesColumn> weapon = {
        {0, F::name},
        {4, F::i32, -1, 8},
        {8, F::i32, -1, 40},
        {12, F::curve_f32, 50, 900},
        {28, F::i8, 0, 7},
        {29, F::i8, 0, 3},
        {30, F::i8, 0, 5},
        {31, F::i8, 0, 20},
        {32, F::i8, 0, 20},
        {33, F::i8, 0, 6},
        {34, F::i8, 0, 255},
        {35, F::i8, 0, 30},
        {36, F::i16, -30, 60},
        {38, F::i16, 1, 600},
        {40, F::i16, 1, 600},
        {44, F::f32, 0, 400},
        {48, F::f32, 0, 400},
        {52, F::f32, 0, 40},
        {56, F::i8, 0, 30},
        {60, F::f32, 0, 40},
        {64, F::curve_f32, 1, 40},
        {80, F::i16, 1, 10},
        {82, F::curve_i16, 1, 60},
        {90, F::i16, 1, 50},
        {92, F::curve_i16, 10, 900},
        {100, F::curve_i16, 0, 300},
        {108, F::i16, 0, 100},
        {110, F::curve_i16, 0, 60},
        {118, F::curve_i16, 0, 200},
        {126, F::i16, 0, 100},
        {128, F::curve_i16, 0, 999},
        {136, F::curve_i16, 0, 600},
        {144, F::curve_i16, 0, 100},
        {152, F::curve_f32, 0, 40},
        {168, F::curve_f32, 0, 100},
        {184, F::curve_i32, 100, 90000},
    };
    // The second column holds the record's own index, so these records can't be reordered without
    // being written again.
    const std::vector<TablesColumn> paint = {{0, F::name}, {4, F::row}, {8, F::i32, 0, 5000}};
    // The upper bounds are row counts less one from the arrays below: 15 for 16 bodies, 42 for 43
    // legs, 75 and 68 for the weapons, 95 for the chips, 56 and 205 for colours and stickers. If
    // an array's row count shrinks, its bound here must follow. Where -1 is allowed, the slot can
    // be empty.
    std::vector<TablesColumn> loadout = {
        {0, F::i16, 0, 3},     {2, F::part, 0, 15},   {6, F::part, 0, 42},   {10, F::part, -1, 75},
        {14, F::part, -1, 75}, {18, F::part, -1, 68}, {22, F::part, -1, 68}, {26, F::part, -1, 95},
        {30, F::i16, -1, 56},  {32, F::i16, -1, 205}, {56, F::name},
    };
    // Ten option numbers in bytes 34 to 53, with 106 as the last of 107 options. The name follows
    // at 56.
    for (std::uint16_t k = 0; k < 10; ++k)
        loadout.push_back({static_cast<std::uint16_t>(34 + 2 * k), F::i16, -1, 106});
    std::vector<TablesColumn> barks;
    // 35 addresses fill the record's 140 bytes.
    for (std::uint16_t k = 0; k < 35; ++k)
        barks.push_back({static_cast<std::uint16_t>(4 * k), F::bark});

    // The first arrays lie back to back: 16 bodies of 64 bytes from 0x1B5B88 end at 0x1B5F88,
    // where the legs start. A larger row count or row size would therefore write over the next
    // array.
    return {
        // bodies, legs, chips
        {0x1B5B88,
         16,
         64,
         {{0, F::name},
          {4, F::i8, -1, 8},
          {8, F::curve_i32, 100, 5000},
          {24, F::curve_f32, 100, 3000},
          {40, F::curve_i16, 1, 10},
          {48, F::curve_i32, 100, 50000}}},
        {0x1B5F88,
         43,
         192,
         {{0, F::name},
          {4, F::i32, -1, 8},
          {8, F::i32, 0, 21},
          {12, F::curve_i32, 100, 5000},
          {28, F::curve_f32, 10, 200},
          {44, F::curve_f32, 1, 20},
          {60, F::curve_f32, 1, 10},
          {76, F::curve_f32, 100, 3000},
          {92, F::curve_f32, 100, 6000},
          {108, F::curve_f32, 0, 100},
          {124, F::curve_f32, 0, 100},
          {140, F::curve_i32, 100, 50000},
          {156, F::curve_f32, 1, 20},
          {172, F::curve_f32, 1, 20},
          {188, F::f32, 0, 4}}},
        {0x1B7FC8,
         96,
         124,
         {{0, F::name},
          {4, F::i32, 0, 5},
          {8, F::curve_f32, 10, 300},
          {24, F::i16, 0, 66},
          {26, F::i16, 0, 20},
          {28, F::i8, 0, 3},
          {30, F::curve_i16, 100, 2000},
          {38, F::i16, 0, 999},
          {40, F::i8, 0, 3},
          {42, F::curve_i16, 100, 2000},
          {50, F::i16, 0, 300},
          {52, F::curve_i16, 0, 100},
          {60, F::curve_f32, 0, 100},
          {76, F::curve_f32, 0, 100},
          {92, F::curve_f32, 0, 100},
          {108, F::curve_i32, 100, 50000}}},
        // arm and back weapons
        {0x1BAE48, 76, 200, weapon},
        {0x1BE9A8, 69, 200, weapon},
        // options, colours, stickers
        {0x1C1F90,
         107,
         44,
         {{0, F::name},
          {4, F::i32, 0, 5},
          {8, F::i32, 0, 2000},
          {12, F::f32, 0, 400},
          {16, F::i32, 0, 4},
          {20, F::f32, 0, 100},
          {24, F::f32, 0, 100},
          {28, F::i32, 0, 9},
          {32, F::i8, 0, 200},
          {33, F::i8, 0, 3},
          {34, F::i16, -1, 600},
          {36, F::i16, 0, 600},
          {40, F::i32, 100, 20000}}},
        {0x1C31F8, 57, 12, paint},
        {0x1C34A8, 206, 12, paint},
        // loadouts, opponent entries, reaction profiles
        {0x19F920, 1190, 60, loadout},
        {0x1B1008,
         1187,
         8,
         {{0, F::i16, -1, 1061}, {2, F::i16, 0, 1189}, {4, F::i16, 0, 9}, {6, F::i16, -99, 99}}},
        {0x1B3520, 67, 140, barks},
        // identities, identity kinds, pilots, teams
        {0x1C5AF8,
         990,
         16,
         {{0, F::name}, {4, F::latin}, {8, F::i16, 0, 2000}, {10, F::i16, -1, 27}, {12, F::i32, -1, 17}}},
        {0x1C98D8, 17, 4, {{0, F::name}}},
        {0x1C9920,
         1060,
         28,
         {{0, F::i16, -1, 991},
          {2, F::i16, -1, 991},
          {4, F::i16, -1, 83},
          {6, F::i16, 0, 3},
          {8, F::curve_i32, 100, 5000},
          {24, F::i16, 0, 66},
          {26, F::i16, 0, 3}}},
        {0x20C1F0, 84, 4, {{0, F::name}}},
    };
}

// Writes the low width bytes, lowest first, so a negative number keeps its two's complement form:
// -1 in two bytes is FF FF. The caller makes sure that at + width stays inside the record.
void tables_put(std::vector<std::uint8_t>& record, std::size_t at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        record[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Copies the float's bits unchanged; a plain conversion would round it to a whole number.
void tables_put_f32(std::vector<std::uint8_t>& record, std::size_t at, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    tables_put(record, at, bits, 4);
}

// Widened to 64 bits before multiplying by 4, so no 32-bit bound can overflow. Quarters are exact
// in a float at the sizes used here.
float tables_quarters(DiscRandom& random, std::int32_t lo, std::int32_t hi)
{
    return static_cast<float>(random.range(std::int64_t{lo} * 4, std::int64_t{hi} * 4)) / 4.0f;
}

std::string tables_latin_name(DiscRandom& random)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";
    std::string name;
    const int length = static_cast<int>(random.range(3, 12));
    // sizeof counts the closing zero, so the 64 characters give 65 and the last index is 63, which
    // is sizeof letters - 2.
    for (int i = 0; i < length; ++i)
        name += letters[random.range(0, sizeof letters - 2)];
    return name;
}

// Gives a record one of three cases: address 0 for no name, the address of an empty name, or a
// made-up one. The rare cases are tried first, so readers of the tables meet them too.
std::uint32_t tables_name(TestXbe& xbe, DiscRandom& random, bool latin)
{
    if (random.chance(3))
        return 0;
    if (random.chance(1))
        return xbe.add_string(kTablesOwner, "");
    return xbe.add_string(kTablesOwner, latin ? tables_latin_name(random) : test_disc_sjis_name(random));
}

// One record's bytes; columns that hold names add them to the pool.
std::vector<std::uint8_t> tables_record(TestXbe& xbe, DiscRandom& random, const TablesArray& array, int row)
{
    // Starts from zeros, which is what the gaps between columns keep.
    std::vector<std::uint8_t> record(array.row_size, 0);
    // Columns are filled in the order they are listed, and each takes its draws from the same
    // generator, so a new or moved column changes the numbers of those after it.
    for (const TablesColumn& c : array.columns) {
        const std::size_t at = c.offset;
        switch (c.field) {
        case F::name:
        case F::latin:
            tables_put(record, at, tables_name(xbe, random, c.field == F::latin), 4);
            break;
        case F::row:
            tables_put(record, at, static_cast<std::uint32_t>(row), 4);
            break;
        case F::i8:
            // The cast and the width of 1 keep only the low byte: -1 becomes 0xFF.
            tables_put(record, at, static_cast<std::uint32_t>(random.range(c.lo, c.hi)), 1);
            break;
        case F::i16:
            tables_put(record, at, static_cast<std::uint32_t>(random.range(c.lo, c.hi)), 2);
            break;
        case F::i32:
            tables_put(record, at, static_cast<std::uint32_t>(random.range(c.lo, c.hi)), 4);
            break;
        case F::f32:
            tables_put_f32(record, at, tables_quarters(random, c.lo, c.hi));
            break;
        case F::curve_f32:
        case F::curve_i32: {
            // The first addition comes from the lower half of the span and the second from the
            // upper, so the second is never smaller. For 50 to 900 the span is 850, the base is 50
            // to 900 and the additions are 0 to 425 and 425 to 850.
            const std::int32_t span = c.hi - c.lo;
            if (c.field == F::curve_f32) {
                tables_put_f32(record, at, tables_quarters(random, c.lo, c.hi));
                tables_put_f32(record, at + 4, tables_quarters(random, 0, span / 2));
                tables_put_f32(record, at + 8, tables_quarters(random, span / 2, span));
            } else {
                tables_put(record, at, static_cast<std::uint32_t>(random.range(c.lo, c.hi)), 4);
                tables_put(record, at + 4, static_cast<std::uint32_t>(random.range(0, span / 2)), 4);
                tables_put(record, at + 8, static_cast<std::uint32_t>(random.range(span / 2, span)), 4);
            }
            // Two single bytes close the curve. With three words before them they end at byte 14,
            // and the last two of the 16 bytes stay 0.
            tables_put(record, at + 12, static_cast<std::uint32_t>(random.range(1, 98)), 1);
            tables_put(record, at + 13, static_cast<std::uint32_t>(random.range(0, 100)), 1);
            break;
        }
        case F::curve_i16: {
            // The same curve in 8 bytes: three 16-bit numbers and the two single bytes. An odd
            // span rounds down, so 1 to 60 has a span of 59 and additions of 0 to 29 and 29 to 59.
            const std::int32_t span = c.hi - c.lo;
            tables_put(record, at, static_cast<std::uint32_t>(random.range(c.lo, c.hi)), 2);
            tables_put(record, at + 2, static_cast<std::uint32_t>(random.range(0, span / 2)), 2);
            tables_put(record, at + 4, static_cast<std::uint32_t>(random.range(span / 2, span)), 2);
            tables_put(record, at + 6, static_cast<std::uint32_t>(random.range(1, 98)), 1);
            tables_put(record, at + 7, static_cast<std::uint32_t>(random.range(0, 100)), 1);
            break;
        }
        case F::part:
            // A 16-bit row and a signed byte for the tune. Slots are 4 bytes apart, so the fourth
            // byte stays 0.
            tables_put(record, at, static_cast<std::uint32_t>(random.range(c.lo, c.hi)), 2);
            tables_put(record, at + 2, static_cast<std::uint32_t>(random.range(-99, 99)), 1);
            break;
        // The draw counts in words, so addresses are multiples of 4. The highest is 0xD4D000 + 4 *
        // 0x5E000 = 0xEC5000, still below the section's end at 0xEC6000.
        case F::bark:
            // Most slots are empty; a filled one points anywhere in the event section.
            if (random.chance(20))
                tables_put(record, at, static_cast<std::uint32_t>(0xD4D000 + 4 * random.range(0, 0x5E000)),
                           4);
            break;
        }
    }
    return record;
}

// Builds two tables with the same numbering, Shift-JIS codes for all glyphs and Unicode code
// points for the elements. It draws no random numbers, so the font is the same on every disc.
bool tables_font(TestXbe& xbe)
{
    const std::vector<TestFontPair> pairs = test_disc_font_pairs();
    std::vector<std::uint8_t> sjis(2 * kTestDiscFontGlyphs, 0);
    std::vector<std::uint8_t> unicode(2 * kTestDiscFontElements, 0);
    for (std::size_t k = 0; k < pairs.size() && k < static_cast<std::size_t>(kTestDiscFontElements); ++k) {
        // The Shift-JIS code is stored high byte first, as it stands in text: 0x8140 becomes 81
        // 40. The code point goes in low byte first.
        sjis[2 * k] = static_cast<std::uint8_t>(pairs[k].sjis >> 8);
        sjis[2 * k + 1] = static_cast<std::uint8_t>(pairs[k].sjis);
        tables_put(unicode, 2 * k, pairs[k].unicode, 2);
    }
    // The rest, with no code point, from the second level's kanji (lead 0x99 on, every row
    // whole), which no pair and no made-up name uses.
    std::uint8_t lead = 0x99;
    // Trail bytes run from 0x40 to 0xFC without 0x7F, which gives 188 codes for each lead byte.
    std::uint8_t trail = 0x40;
    // Goes on where the pairs stopped, so every remaining glyph gets a code of its own and the
    // first table has no gaps.
    for (std::size_t k = pairs.size(); k < static_cast<std::size_t>(kTestDiscFontGlyphs); ++k) {
        sjis[2 * k] = lead;
        sjis[2 * k + 1] = trail;
        trail = trail == 0x7E ? 0x80 : static_cast<std::uint8_t>(trail + 1);
        if (trail > 0xFC) {
            trail = 0x40;
            // After 0x9F the lead bytes continue at 0xE0, because 0xA1 to 0xDF are single-byte
            // half-width katakana in Shift-JIS.
            lead = lead == 0x9F ? 0xE0 : static_cast<std::uint8_t>(lead + 1);
        }
    }
    return xbe.poke_bytes(kTablesOwner, kTestDiscFontSjis, sjis) &&
           xbe.poke_bytes(kTablesOwner, kTestDiscFontUnicode, unicode);
}

} // namespace

// A pair's position is its element number in the font, so inserting one renumbers all that follow.
// There are 247 pairs, built anew on each call.
std::vector<TestFontPair> test_disc_font_pairs()
{
    // 0x8140 comes twice, at 0 without a code point and at 7 with the real one, so looking up the
    // code alone finds two elements.
    std::vector<TestFontPair> pairs = {{0x8140, 0}, // no glyph yet: the real element follows
                                       {0x8141, 0x3001}, {0x8142, 0x3002}, {0x8145, 0x30FB}, {0x8148, 0xFF1F},
                                       {0x8149, 0xFF01}, {0x815B, 0x30FC}, {0x8140, 0x3000}};
    // Both codes rise by one at each step, so a run only fits where the two standards list the
    // characters in the same order without gaps.
    const auto run = [&pairs](std::uint16_t sjis, std::uint16_t unicode, int count) {
        for (int i = 0; i < count; ++i)
            pairs.push_back({static_cast<std::uint16_t>(sjis + i), static_cast<std::uint16_t>(unicode + i)});
    };
    run(0x824F, 0xFF10, 10); // full-width digits
    run(0x8260, 0xFF21, 26); // and letters
    run(0x8281, 0xFF41, 26);
    run(0x829F, 0x3041, 83); // hiragana
    // 63 codes from 0x8340 end at 0x837E, and the next run takes up at 0x8380. The code points
    // carry on without a break, from 0x30DF to 0x30E0.
    run(0x8340, 0x30A1, 63); // katakana, which skip the trail byte 0x7F
    run(0x8380, 0x30E0, 23);
    for (const TestFontPair kanji :
         {TestFontPair{0x9347, 0x6575}, TestFontPair{0x8B40, 0x6A5F}, TestFontPair{0x90ED, 0x6226},
          TestFontPair{0x8E6D, 0x58EB}, TestFontPair{0x8C5E, 0x578B}, TestFontPair{0x8B72, 0x811A},
          TestFontPair{0x9643, 0x7832}})
        pairs.push_back(kanji);
    // The hiragana run already pairs 0x82A0 with 0x3042. This one must stay last, because
    // test_disc_sjis_name leaves out the final element by its position.
    pairs.push_back({0x82A0, 0xFF01}); // a second code point for an earlier code: the first counts
    return pairs;
}

// Makes a name of 2 to 8 characters, which is up to 16 bytes, as full-width characters take two.
std::string test_disc_sjis_name(DiscRandom& random)
{
    const std::vector<TestFontPair> pairs = test_disc_font_pairs();
    std::string name;
    const int length = static_cast<int>(random.range(2, 8));
    for (int i = 0; i < length; ++i) {
        // Of 100 numbers, 25 give half-width katakana, 20 a plain letter or digit, 2 a code the
        // font doesn't map, and the other 53 a font pair. Those pairs come from 1 to 245, which
        // leaves out the first, with no code point, and the last.
        const std::int64_t pick = random.range(0, 99);
        // Stays 0 when a branch has already added its single byte, so the two-byte step at the end
        // is skipped.
        std::uint16_t code = 0;
        if (pick < 25) {
            name += static_cast<char>(random.range(0xA6, 0xDD)); // half-width katakana
        } else if (pick < 45) {
            name += static_cast<char>(random.chance(50) ? random.range('A', 'Z') : random.range('0', '9'));
        } else if (pick < 47) {
            code = kTestDiscUnmappedSjis;
        } else {
            // The last element only repeats an earlier code.
            code =
                pairs[static_cast<std::size_t>(random.range(1, static_cast<std::int64_t>(pairs.size()) - 2))]
                    .sjis;
        }
        if (code != 0) {
            // High byte first, the order Shift-JIS text uses.
            name += static_cast<char>(code >> 8);
            name += static_cast<char>(code & 0xFF);
        }
    }
    return name;
}

bool add_tables_content(TestDisc& disc, DiscRandom& random)
{
    TestXbe& xbe = disc.xbe();
    if (!tables_font(xbe))
        return false;
    for (const TablesArray& array : tables_arrays()) {
        std::vector<std::uint8_t> bytes;
        // Widened before multiplying; the largest array here, 1190 loadouts of 60 bytes, needs
        // 71400.
        bytes.reserve(std::size_t{array.row_size} * static_cast<std::size_t>(array.rows));
        for (int row = 0; row < array.rows; ++row) {
            const std::vector<std::uint8_t> record = tables_record(xbe, random, array, row);
            // Each record is exactly row_size long, so row r ends up at the array's address plus r
            // * row_size.
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        if (!xbe.poke_bytes(kTablesOwner, array.address, bytes))
            return false;
    }
    // A single name address outside the arrays, drawn by the same rules, so it can also be 0 or
    // lead to an empty name.
    return xbe.poke_u32(kTablesOwner, kTestDiscNoneTeam, tables_name(xbe, random, false));
}
