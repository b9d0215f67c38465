/*
 * Checks how layout tables with fixed addresses are laid into one memory of words, and how
 * keyframe tracks are read back out of it. The fixture parses a small layout text into the Ui
 * first and builds the memory from that, so every test here starts from the same words. A track is
 * reached through a word that holds its address, and keyframe_find then picks the two keys around
 * a time. Interpolated values are compared with the Python model, the other results with literals
 * worked out from the layout text.
 */
#include "frontend/area_select/area_select_memory.h"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "area_select_model_run.h"
#include "sexp/sexp_parser.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_layout_reader.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/ui.h"

namespace {

// Overlapping tables: the word table's int values, a sprite row over its words 2..8, a
// later int table over words 0 and 1, and a Words_ table of pointers to the tracks.
const char* const kMemoryLayout =
    "(table words (va 0x1DAB28) (layout int) (values 1 2 3 4 5 6 7 8))"
    "(table tab_row (va 0x1DAB30) (layout SpriteSlot)"
    " (row (sprite 5) (x 1.5) (y -2.75) (blend 3) (color 0xFF00FF00) (z 0.5) (flags 0x20)))"
    "(table late (va 0x1DAB28) (layout float) (values 99 98))"
    "(table anim (va 0x1DABD8) (layout Words_pi) (row (f_00 track_pos) (f_04 track_scale+0x0) (f_08 "
    "D_001DB300)))"
    "(table refs (va 0x1DB400) (layout Words_pi)"
    " (row (f_00 track_pos+1C) (f_04 D_001DA200) (f_08 nowhere+4) (f_0c 17)))"
    "(table track_pos (va 0x1DB000) (layout int)"
    " (values 0 10 20  10 30 40  25 -5 100  40 0 0  -1 7 7))"
    "(table track_scale (va 0x1DB100) (layout float) (values 0 1 1  20 2 0.5  -1 0 0))"
    "(table track_alpha (va 0x1DB300) (layout float) (values 0 0  10 1  -1 0))"
    "(table long (va 0x1DB500) (layout int)"
    " (values 1 0 0 2 0 0 3 0 0 4 0 0 5 0 0 6 0 0 7 0 0 8 0 0 9 0 0 10 0 0 11 0 0 12 0 0 13 0 0 14 0 0"
    "  15 0 0 16 0 0 17 0 0 18 0 0 -1 0 0))"
    "(table long_ptr (va 0x1DB600) (layout Words_pi) (row (f_00 long)))"
    "(table flat (va 0x1DB700) (layout int) (values 0 1 1  5 3 3  5 9 9  -1 0 0))"
    "(table flat_ptr (va 0x1DB800) (layout Words_pi) (row (f_00 flat)))";

class AreaSelectMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const bsexp::SexpDocument doc = bsexp::sexp_parse(kMemoryLayout);
        // The tables must be in the Ui under "area_select" before the next call, because that call
        // fills the cache from them.
        ui_layout_tables(ui, doc, ui.layouts["area_select"]);
        memory = area_select_memory(cache, ui);
    }

    Ui ui;
    AreaSelectMemory cache;
    // A separate object assigned from the call's result, so a word planted in the cache by a test
    // does not show up here.
    AreaSelectMemory memory;
};

TEST_F(AreaSelectMemoryTest, OverlappingTablesKeepOrOverwriteWords)
{
    // The index n counts words from the start of the "words" table and wraps at 8, so 10 lands on
    // word 2, the sprite number 5. Fractions are cut toward zero: y -2.75 gives -2, where rounding
    // down would give -3.
    struct Case {
        std::int32_t n;
        std::int32_t word;
    };
    const Case cases[] = {
        {0, 1},                         // an int table keeps what was there: "late" changes nothing
        {1, 2},                         //
        {2, 5},                         // the sprite row overwrites: sprite
        {3, 1},                         // x 1.5 truncated
        {4, -2},                        // y
        {5, 3},                         // blend
        {6, std::int32_t(0xFF00FF00u)}, // colour as its bits
        {7, 0},                         // z 0.5
        {8, 1},                         // n mod 8
        {10, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(area_select_word(memory, c.n), c.word) << c.n;
    // The flags are the sprite row's seventh field, 24 bytes in, which makes them word 8 counted
    // from 0x1DAB28. The wrapping index cannot reach that word (8 reads word 0), so it is read by
    // address.
    EXPECT_EQ(memory_int(memory, 0x1DAB30 + 24), 0x20); // flags
    EXPECT_TRUE(memory.words.at(0x1DAB30 + 24).is_unsigned);
    EXPECT_EQ(memory_int(memory, 0x1DAB00), 0); // absent
}

TEST_F(AreaSelectMemoryTest, WordsElementsNameTablesAndAddresses)
{
    // Offsets after a table name are hexadecimal, with or without 0x: track_pos+1C is 28 bytes
    // past 0x1DB000. A D_ name carries its own address and needs no table there, and a plain
    // number stays a number.
    EXPECT_EQ(memory_int(memory, 0x1DB400), 0x1DB000 + 0x1C);
    EXPECT_EQ(memory_int(memory, 0x1DB404), 0x1DA200);
    EXPECT_EQ(memory_int(memory, 0x1DB408), 0); // no such table
    EXPECT_EQ(memory_int(memory, 0x1DB40C), 17);
    EXPECT_EQ(memory_int(memory, 0x1DABD8), 0x1DB000);
    EXPECT_EQ(memory_int(memory, 0x1DABDC), 0x1DB100);
}

TEST_F(AreaSelectMemoryTest, TheCacheIsBuiltOnce)
{
    // No table covers address 0x10, so 42 can come back only if the second call reuses the filled
    // cache instead of building it anew from the Ui.
    cache.words[0x10] = MemoryWord{42.0, false};
    EXPECT_EQ(memory_int(area_select_memory(cache, ui), 0x10), 42);
}

TEST_F(AreaSelectMemoryTest, TracksEndAfterANegativeTimeOrSeventeenKeys)
{
    // The address is that of three consecutive pointers: position, scale and alpha. The third is
    // written as D_001DB300 in the layout and still finds the alpha track, since only the address
    // counts.
    const SpriteAnimation a = sprite_animation_read(memory, 0x1DABD8);
    ASSERT_EQ(a.position.keys.size(), 5u); // the negative time is part of the track
    EXPECT_EQ(a.position.keys[2].time, 25);
    EXPECT_FLOAT_EQ(a.position.keys[2].values[0], -5.0f);
    EXPECT_EQ(a.position.keys[4].time, -1);
    ASSERT_EQ(a.scale.keys.size(), 3u);
    EXPECT_FLOAT_EQ(a.scale.keys[1].values[1], 0.5f);
    ASSERT_EQ(a.alpha.keys.size(), 3u); // pairs, 8 bytes apart
    EXPECT_FLOAT_EQ(a.alpha.keys[1].values[0], 1.0f);

    // The table holds 18 keys timed 1 to 18 and then an end key. Reading stops at the limit of 17,
    // so the last key has time 17 and the end is never seen.
    const KeyTrack long_track = keyframe_track_read(memory, 0x1DB600, false);
    ASSERT_EQ(long_track.keys.size(), kMaxTrackKeys);
    EXPECT_EQ(long_track.keys.back().time, 17);
    // The address works out to 0x1DB504, the second word of "long". It holds 0, so it reads as a
    // null pointer and the track comes back empty.
    EXPECT_TRUE(keyframe_track_read(memory, 0x1DB404 + 0x100, false).keys.empty()); // null pointer
}

TEST_F(AreaSelectMemoryTest, InterpolationFollowsNumpyInterp)
{
    // Position keys are (0, 10), (10, 30), (25, -5), (40, 0) and the end key. The two loops stop
    // one key short, so the model is not given the end key's time -1, which would break the rising
    // order numpy's interp needs.
    const KeyTrack track = keyframe_track_read(memory, 0x1DABD8, false);
    const std::vector<std::int32_t> queries = {-5, 0, 3, 10, 17, 25, 30, 40, 41, 1000};
    std::ostringstream line;
    line << "interp";
    for (std::size_t k = 0; k + 1 < track.keys.size(); ++k)
        line << ' ' << track.keys[k].time;
    line << " ;";
    for (std::size_t k = 0; k + 1 < track.keys.size(); ++k)
        line << ' ' << track.keys[k].values[0];
    line << " ;";
    for (const std::int32_t t : queries)
        line << ' ' << t;
    const std::vector<std::string> model = frontend_test::area_select_model({line.str()});
    ASSERT_EQ(model.size(), 1u);
    std::istringstream in(model[0]);
    for (const std::int32_t t : queries) {
        float want = 0;
        in >> want;
        // At t 3 the span lies between the keys at 0 and 10 with fraction 0.3, giving 30 * 0.3 +
        // 10 * 0.7 = 16. Outside the track only the lower key counts: 10 before the start, 0 from
        // t 40 on.
        const KeyframeSpan span = keyframe_find(track.keys, t);
        const KeyTrack::Key& lo = track.keys[span.lower];
        const KeyTrack::Key& hi = track.keys[span.upper];
        const float got =
            span.between ? hi.values[0] * span.fraction + lo.values[0] * (1 - span.fraction) : lo.values[0];
        EXPECT_NEAR(got, want, 1e-4) << "t " << t;
        // Before the first key and past the last one the track stands still.
        EXPECT_EQ(span.between, t >= 0 && t < 40) << "t " << t;
    }
}

TEST_F(AreaSelectMemoryTest, EqualKeyTimesGiveFractionZero)
{
    // Two keys share time 5. The later one wins as the lower key, so its values 9 apply rather
    // than 3, and the upper key is the end key with time -1. The fraction has to be 0 here, or
    // that end key would be blended in.
    const KeyTrack flat = keyframe_track_read(memory, 0x1DB800, false);
    const KeyframeSpan span = keyframe_find(flat.keys, 5);
    EXPECT_EQ(span.lower, 2u);
    EXPECT_EQ(span.upper, 3u);
    EXPECT_FLOAT_EQ(span.fraction, 0.0f);
    // Before the first key both keys are the first one.
    const KeyTrack track = keyframe_track_read(memory, 0x1DABD8, false);
    const KeyframeSpan before = keyframe_find(track.keys, -3);
    EXPECT_EQ(before.lower, 0u);
    EXPECT_EQ(before.upper, 0u);
    EXPECT_FLOAT_EQ(before.fraction, 0.0f);
    // A 17-key track without an end: both are the last key at t beyond it.
    const KeyTrack long_track = keyframe_track_read(memory, 0x1DB600, false);
    const KeyframeSpan after = keyframe_find(long_track.keys, 100);
    EXPECT_EQ(after.lower, 16u);
    EXPECT_EQ(after.upper, 16u);
    EXPECT_FLOAT_EQ(after.fraction, 0.0f);
}

TEST_F(AreaSelectMemoryTest, KeyframedSpritesAreDrawnWhereTheTracksSay)
{
    const SpriteAnimation a = sprite_animation_read(memory, 0x1DABD8);
    // The second argument is the time in the tracks. The result turns true once they are over: 5
    // is still inside, 50 is past the last position key at 40, and an animation without keys is
    // over at once.
    ui.draw_list.clear();
    EXPECT_FALSE(ui_draw_keyframed_sprite(ui, 5, 0, a, 0.0f, 3, 0.0f, 7.0f));
    EXPECT_TRUE(ui_draw_keyframed_sprite(ui, 50, 0, a, 0.0f, 3, 0.0f, 7.0f));
    const SpriteAnimation none;
    EXPECT_TRUE(ui_draw_keyframed_sprite(ui, 0, 0, none, 0.0f, 3, 0.0f, 0.0f));
    // The result has the opposite sense here: true while the animation runs. With the tick at 100,
    // a start at 95 is 5 ticks old and runs, a start at 0 is 100 ticks old and finished, and -1
    // means not started.
    ui.tick = 100;
    EXPECT_FALSE(ui_draw_tab_animation(ui, memory, 1, 2, -1, 71.0f, 115.0f, 3, 0.0f));
    EXPECT_TRUE(ui_draw_tab_animation(ui, memory, 1, 2, 95, 71.0f, 115.0f, 3, 0.0f));
    EXPECT_FALSE(ui_draw_tab_animation(ui, memory, 1, 2, 0, 71.0f, 115.0f, 3, 0.0f));
}

} // namespace
