/*
 * Builds rows of the trigger table in an in-memory executable and checks the trigger and policy
 * lines written for one talk state. TriggerFields holds a row's values, TriggerXbe::put packs them
 * into the 36-byte layout, and write_script_triggers reads them back from the image. The table
 * test changes a few fields at a time in a single row. The remaining tests cover several rows for
 * one state, an image without the table, and number formatting under a comma-decimal locale.
 */
#include "extract/scripts/script_triggers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "script_fixture.h"
#include "support/comma_decimal_locale.h"

namespace {

constexpr std::uint32_t triggers_at = 0x1D0E00;

// The defaults give the shortest trigger line, with just (once) after the states. Predicate,
// tournament, stage, rule and night sit at the lowest values that mean "any", so lowering one of
// them by 1 makes its form appear. The cast holds a 2 after a -1 to show that reading stops at the
// first -1.
struct TriggerFields {
    std::int32_t state = 0x30;
    std::int32_t from = 0x10;
    std::int32_t to = 0x20;
    std::int8_t first = 0, last = 0, repeat = 1;
    std::uint8_t predicate = 75, tournament = 56, stage = 4, rule = 28, night = 2, enabled = 1;
    std::int8_t background = 0;
    std::int8_t cast[6] = {0, 1, -1, 2, -1, -1};
    std::int16_t music = -1;
    float volume = 1.0f;
};

struct TriggerXbe {
    scripts_test::MemoryXbe image;

    // The section runs to 0x1D2000. Row 109, the highest used here, starts at 0x1D0E00 + 36 * 109
    // = 0x1D1D54 and still fits; bytes poked past the end would be dropped silently. Rows that are
    // not put stay zero, so their state is 0 and matches none of the states asked for.
    TriggerXbe() { image.add_section(".data", 0x1D0000, 0x2000); }
    void put(std::int32_t row, const TriggerFields& f)
    {
        // Layout: three 32-bit words at 0, eleven single bytes from 12, six cast bytes from 23,
        // music at 30 and volume at 32. Bytes 21 and 29 are left 0. The copies keep the host's
        // byte order, which must be little-endian to agree with the image.
        std::uint8_t raw[36] = {};
        std::memcpy(raw + 0, &f.state, 4);
        std::memcpy(raw + 4, &f.from, 4);
        std::memcpy(raw + 8, &f.to, 4);
        // The order of this list is the byte layout from offset 12 on, so entries cannot be moved.
        // The casts keep the bit pattern: predicate 255 is stored as 0xFF.
        const std::int8_t bytes[] = {f.first,
                                     f.last,
                                     f.repeat,
                                     static_cast<std::int8_t>(f.predicate),
                                     static_cast<std::int8_t>(f.tournament),
                                     static_cast<std::int8_t>(f.stage),
                                     static_cast<std::int8_t>(f.rule),
                                     static_cast<std::int8_t>(f.night),
                                     static_cast<std::int8_t>(f.enabled),
                                     0,
                                     f.background};
        std::memcpy(raw + 12, bytes, sizeof bytes);
        std::memcpy(raw + 23, f.cast, 6);
        std::memcpy(raw + 30, &f.music, 2);
        std::memcpy(raw + 32, &f.volume, 4);
        for (std::uint32_t k = 0; k < 36; ++k)
            image.put_u8(triggers_at + 36 * static_cast<std::uint32_t>(row) + k, raw[k]);
    }
};

struct TriggerCase {
    const char* what;
    TriggerFields fields;
    const char* trigger; // the forms after (to ...), before ")"
    const char* policy;  // the forms inside (policy ...)
};

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
TriggerFields trigger_with(void (*change)(TriggerFields&))
{
    TriggerFields f;
    change(f);
    return f;
}

// What the default fields give: background 0 is park, cast 0 and 1 are yuki and roy, music -1 is
// keep.
const char* const trigger_plain_policy = "(background park) (cast yuki roy) (music keep) (volume 1)";

TEST(WriteScriptTriggers, TableOfRows)
{
    // The prerequisite has three shapes: first and last both 0 write nothing, equal values write
    // (needs n), and different values write (needs-range a b) even when reversed, as in 5 to 0.
    // Repeat 1 and -1 have words of their own; 0 and 7 print as numbers.
    const TriggerCase cases[] = {
        {"every any-threshold, played once", {}, " (once)", trigger_plain_policy},
        {"needs 3", trigger_with([](TriggerFields& f) { f.first = f.last = 3; }), " (needs 3) (once)",
         trigger_plain_policy},
        {"needs 0 to 5", trigger_with([](TriggerFields& f) { f.last = 5; }), " (needs-range 0 5) (once)",
         trigger_plain_policy},
        {"needs 5 to 0", trigger_with([](TriggerFields& f) { f.first = 5; }), " (needs-range 5 0) (once)",
         trigger_plain_policy},
        {"needs -2 to -2", trigger_with([](TriggerFields& f) { f.first = f.last = -2; }),
         " (needs -2) (once)", trigger_plain_policy},
        {"repeatable", trigger_with([](TriggerFields& f) { f.repeat = -1; }), " (repeatable)",
         trigger_plain_policy},
        {"repeat 0", trigger_with([](TriggerFields& f) { f.repeat = 0; }), " (repeat 0)",
         trigger_plain_policy},
        {"repeat 7", trigger_with([](TriggerFields& f) { f.repeat = 7; }), " (repeat 7)",
         trigger_plain_policy},
        {"one below each any-threshold", trigger_with([](TriggerFields& f) {
             // One below each limit, so all five forms appear, in this fixed order. The stage
             // field is written as (area 3).
             f.predicate = 74;
             f.tournament = 55;
             f.stage = 3;
             f.rule = 27;
             f.night = 1;
         }),
         " (once) (predicate 74) (tournament 55) (area 3) (rule 27) (night 1)", trigger_plain_policy},
        {"past each any-threshold", trigger_with([](TriggerFields& f) {
             // 255, 200 and 128 have the top bit set. Read as signed bytes they would be negative,
             // fall below the limits and be printed.
             f.predicate = 255;
             f.tournament = 200;
             f.stage = 9;
             f.rule = 128;
             f.night = 3;
         }),
         " (once)", trigger_plain_policy},
        {"help only, before the prerequisite", trigger_with([](TriggerFields& f) {
             f.enabled = 0;
             f.first = f.last = 4;
         }),
         " (help-only) (needs 4) (once)", trigger_plain_policy},
        {"a cast starting empty", trigger_with([](TriggerFields& f) { f.cast[0] = -1; }), " (once)",
         "(background park) (cast) (music keep) (volume 1)"},
        {"a cast of six, one past the names", trigger_with([](TriggerFields& f) {
             // With no -1 among them, the cast ends after its sixth slot. Members 40 and 127 are
             // past the three known actors and print as numbers, and yuki may appear twice.
             const std::int8_t cast[6] = {2, 1, 0, 40, 127, 0};
             std::memcpy(f.cast, cast, 6);
         }),
         " (once)", "(background park) (cast tenka roy yuki 40 127 yuki) (music keep) (volume 1)"},
        {"background 6", trigger_with([](TriggerFields& f) { f.background = 6; }), " (once)",
         "(background none) (cast yuki roy) (music keep) (volume 1)"},
        {"background 2 past the names", trigger_with([](TriggerFields& f) { f.background = 2; }), " (once)",
         "(background none) (cast yuki roy) (music keep) (volume 1)"},
        {"background -1", trigger_with([](TriggerFields& f) { f.background = -1; }), " (once)",
         "(background none) (cast yuki roy) (music keep) (volume 1)"},
        {"background 1", trigger_with([](TriggerFields& f) { f.background = 1; }), " (once)",
         "(background garage) (cast yuki roy) (music keep) (volume 1)"},
        {"music shuffled at one half", trigger_with([](TriggerFields& f) {
             f.music = 202;
             f.volume = 0.5f;
         }),
         " (once)", "(background park) (cast yuki roy) (music shuffled) (volume 0.5)"},
        {"music 17 at 0.7", trigger_with([](TriggerFields& f) {
             // 0.7 has no exact float value. The nine significant digits in the expected text are
             // enough to read the same float back.
             f.music = 17;
             f.volume = 0.7f;
         }),
         " (once)", "(background park) (cast yuki roy) (music 17) (volume 0.699999988)"},
        {"music -2", trigger_with([](TriggerFields& f) { f.music = -2; }), " (once)",
         "(background park) (cast yuki roy) (music -2) (volume 1)"},
    };
    const extract::ScriptNames names = scripts_test::names();
    for (const TriggerCase& c : cases) {
        // A fresh image for every case, so no row from an earlier case can add lines.
        TriggerXbe xbe;
        xbe.put(5, c.fields);
        const std::string expected = std::string("  (trigger 5 (from 0x10) (to 0x20)") + c.trigger + ")\n" +
                                     "  (policy " + c.policy + ")\n";
        EXPECT_EQ(extract::write_script_triggers(xbe.image.xbe, names, 0x30), expected) << c.what;
    }
}

TEST(WriteScriptTriggers, ThreeRowsGiveThreeTriggersAndThePolicyOfTheFirst)
{
    // Rows 2, 50 and 109 share state 0x30, with row 3 of another state in between. Only row 2 is
    // followed by a policy; the different background and music of the later rows must not show up.
    // Its from value of -1 prints as unsigned hex, 0xffffffff.
    TriggerXbe xbe;
    TriggerFields first;
    first.from = -1;
    first.to = 0x9d;
    first.music = 3;
    TriggerFields second;
    second.repeat = -1;
    second.background = 1;
    second.music = 202;
    TriggerFields other;
    other.state = 0x31;
    xbe.put(2, first);
    xbe.put(3, other);
    xbe.put(50, second);
    xbe.put(109, second);
    EXPECT_EQ(extract::write_script_triggers(xbe.image.xbe, scripts_test::names(), 0x30),
              "  (trigger 2 (from 0xffffffff) (to 0x9d) (once))\n"
              "  (policy (background park) (cast yuki roy) (music 3) (volume 1))\n"
              "  (trigger 50 (from 0x10) (to 0x20) (repeatable))\n"
              "  (trigger 109 (from 0x10) (to 0x20) (repeatable))\n");
    EXPECT_EQ(extract::write_script_triggers(xbe.image.xbe, scripts_test::names(), 0x31),
              "  (trigger 3 (from 0x10) (to 0x20) (once))\n"
              "  (policy (background park) (cast yuki roy) (music keep) (volume 1))\n");
    EXPECT_EQ(extract::write_script_triggers(xbe.image.xbe, scripts_test::names(), 0x32), "");
}

TEST(WriteScriptTriggers, NoTableNoLines)
{
    scripts_test::MemoryXbe empty;
    EXPECT_EQ(extract::write_script_triggers(empty.xbe, scripts_test::names(), 0x30), "");
}

TEST(WriteScriptTriggers, TheVolumeIgnoresTheLocale)
{
    // Declared before the writer is called so that the locale is in force during formatting.
    // Without such a locale the check would prove nothing, hence the skip.
    qt_test::CommaDecimalLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no comma-decimal locale";
    TriggerXbe xbe;
    TriggerFields f;
    f.volume = 0.25f;
    xbe.put(0, f);
    EXPECT_NE(
        extract::write_script_triggers(xbe.image.xbe, scripts_test::names(), 0x30).find("(volume 0.25)"),
        std::string::npos);
}

} // namespace
