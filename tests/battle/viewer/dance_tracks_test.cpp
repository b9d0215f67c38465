#include "battle/viewer/dance_tracks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/dance_motion.h"
#include "battle/viewer/dance_file.h"
#include "battle/viewer/graph_node_find.h"
#include "model/fighter_part.h"
#include "model/scene_fighter.h"
#include "packs/fighter_table.h"
#include "world_loaders/motion_set_sampling.h"

namespace {

constexpr std::uint32_t kDanceTurns = 0x700;
constexpr std::uint32_t kDanceMoves = 0xE0;

MotionChannel dance_tracks_constant(float v)
{
    MotionChannel c;
    c.present = 1;
    c.values = {v};
    return c;
}

// A linear curve from a at time 0 to b at time 10.
MotionChannel dance_tracks_ramp(float a, float b)
{
    MotionChannel c;
    c.kind = kMotionChannelLinear;
    c.present = 1;
    c.times = {10};
    c.values = {a, b};
    return c;
}

GraphNode dance_tracks_node(std::int32_t type, std::int32_t track, std::vector<std::int32_t> children,
                            float rest = 0.0f)
{
    GraphNode n;
    n.type = type;
    n.track = track;
    n.children = std::move(children);
    for (int i = 0; i < 3; ++i) {
        n.translate[i] = rest + float(i);
        n.rotate[i] = -rest - float(i);
    }
    return n;
}

// 0 -> {1, 2, 3}; 1 (track 5, type 7) -> {4}; 2 (track 6) -> {5}; 3 (track 6); 4 (track 8);
// 5 (track 7) -> {-1, 40, 0}: a weapon slot, a number past the table and a cycle; 6 and 7
// hang from nothing.
FighterTable dance_tracks_table()
{
    FighterTable table;
    table.graph_nodes = {
        dance_tracks_node(0, -1, {1, 2, 3}), dance_tracks_node(7, 5, {4}, 10.0f),
        dance_tracks_node(0, 6, {5}, 20.0f), dance_tracks_node(0, 6, {}, 30.0f),
        dance_tracks_node(0, 8, {}, 40.0f),  dance_tracks_node(0, 7, {-1, 40, 0}, 50.0f),
        dance_tracks_node(0, -1, {}),        dance_tracks_node(0, -1, {}),
    };
    return table;
}

DanceMotion dance_tracks_dance(std::int32_t ticks, std::vector<DanceChannel> channels)
{
    DanceMotion dance;
    dance.ticks = ticks;
    dance.channels = std::move(channels);
    for (std::int32_t f = 0; f <= ticks; ++f)
        for (std::size_t c = 0; c < dance.channels.size(); ++c)
            dance.values.push_back(float(f) + 0.1f * float(c + 1));
    return dance;
}

void expect_dance_curve(const MotionChannel& curve, float base, std::size_t c, const DanceMotion& dance)
{
    EXPECT_EQ(curve.kind, kMotionChannelLinear);
    EXPECT_EQ(curve.present, 1);
    ASSERT_EQ(curve.times.size(), std::size_t(dance.ticks));
    ASSERT_EQ(curve.values.size(), std::size_t(dance.ticks) + 1);
    for (std::int32_t f = 0; f <= dance.ticks; ++f) {
        if (f > 0) {
            EXPECT_EQ(curve.times[std::size_t(f) - 1], f);
        }
        EXPECT_FLOAT_EQ(curve.values[std::size_t(f)],
                        base + dance.values[std::size_t(f) * dance.channels.size() + c]);
    }
}

void expect_dance_constant(const MotionChannel& curve, float value)
{
    EXPECT_EQ(curve.kind, kMotionChannelConstant);
    EXPECT_EQ(curve.present, 1);
    EXPECT_TRUE(curve.times.empty());
    ASSERT_EQ(curve.values.size(), 1u);
    EXPECT_FLOAT_EQ(curve.values[0], value);
}

TEST(GraphNodeFind, SearchesTheLastChildFirstAndSkipsTypeSeven)
{
    const FighterTable table = dance_tracks_table();
    struct Case {
        std::int32_t root;
        std::int32_t track;
        std::int32_t node; // -1 none
    };
    const Case cases[] = {
        {0, 6, 3},  // 3 is pushed last, so it is found before 2
        {2, 6, 2},  // the root itself
        {0, 5, -1}, // type 7 is never returned
        {0, 8, -1}, // nor searched below
        {1, 8, -1}, // even as the root
        {0, 7, 5},  // 5's weapon slot, out-of-table child and the cycle back to 0 end the search
        {0, 9, -1}, {-1, 6, -1}, {6, 6, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.root) + " " + std::to_string(c.track));
        const GraphNode* found = graph_node_find(table, c.root, c.track);
        const GraphNode* wanted = c.node < 0 ? nullptr : &table.graph_nodes[std::size_t(c.node)];
        EXPECT_EQ(found, wanted);
    }
}

TEST(DanceTracks, FreezesTheBaseClipAndLaysTheChannelsOverIt)
{
    const FighterTable table = dance_tracks_table();
    std::vector<MotionTrack> base(3);
    // Track 0: a ramp on every rotation axis and a translation; the steps group untouched.
    base[0].flags = kDanceTurns | kDanceMoves;
    for (int i = 0; i < 3; ++i) {
        base[0].rotate[i] = dance_tracks_ramp(float(i) + 1.0f, 9.0f);
        base[0].translate[i] = dance_tracks_constant(5.0f);
        base[0].steps[i] = dance_tracks_ramp(7.0f, 8.0f);
    }
    // Track 2: only translations, and marked unset.
    base[2].flags = kDanceMoves;
    base[2].null = 1;
    for (int i = 0; i < 3; ++i)
        base[2].translate[i] = dance_tracks_ramp(3.0f, 4.0f);

    const DanceMotion dance = dance_tracks_dance(4, {
                                                        {0, 0, 1}, // animated by the base: its frozen value
                                                        {3, 0, 1}, // the root: not in any part's clip
                                                        {1, 0, 0}, // another part
                                                        {0, 2, 0}, // unset: rest rotation, translations 0
                                                        {0, 6, 4}, // past the clip: rest from node 3
                                                        {0, 9, 5}, // no node: 0
                                                    });
    std::vector<MotionTrack> out;
    dance_part_tracks(dance, 0, &base, &table, 0, out);
    ASSERT_EQ(out.size(), 10u);

    expect_dance_constant(out[0].rotate[0], 1.0f);
    expect_dance_curve(out[0].rotate[1], 2.0f, 0, dance);
    expect_dance_constant(out[0].rotate[2], 3.0f);
    for (int i = 0; i < 3; ++i) {
        expect_dance_constant(out[0].translate[i], 5.0f);
        EXPECT_EQ(out[0].steps[i].kind, kMotionChannelLinear); // carried along unchanged
        EXPECT_EQ(out[0].steps[i].values, (std::vector<float>{7.0f, 8.0f}));
    }
    EXPECT_EQ(out[0].flags, kDanceTurns | kDanceMoves);

    EXPECT_EQ(out[1].flags, 0u);
    EXPECT_EQ(out[1].rotate[0].present, 0);

    // Track 2 is not in the graph under 0, so its rotations start from 0.
    EXPECT_EQ(out[2].null, 0);
    EXPECT_EQ(out[2].flags, kDanceTurns | kDanceMoves);
    expect_dance_curve(out[2].rotate[0], 0.0f, 3, dance);
    expect_dance_constant(out[2].rotate[1], 0.0f);
    for (int i = 0; i < 3; ++i)
        expect_dance_constant(out[2].translate[i], 0.0f);

    // Track 6: node 3 (found before node 2), rest translation 30, 31, 32.
    EXPECT_EQ(out[6].flags, kDanceMoves);
    expect_dance_constant(out[6].translate[0], 30.0f);
    expect_dance_curve(out[6].translate[1], 31.0f, 4, dance);
    expect_dance_constant(out[6].translate[2], 32.0f);
    EXPECT_EQ(out[6].rotate[0].present, 0);

    EXPECT_EQ(out[9].flags, kDanceMoves);
    expect_dance_constant(out[9].translate[0], 0.0f);
    expect_dance_curve(out[9].translate[2], 0.0f, 5, dance);

    // The linear curves sample between ticks as the pose code will.
    EXPECT_NEAR(sample_track(out[6].translate[1], 2.5f), 31.0f + 2.5f + 0.5f, 1e-5f);
}

TEST(DanceTracks, ChannelsOnOneValueAddUpAndNoBaseStartsEmpty)
{
    const DanceMotion dance = dance_tracks_dance(2, {{2, 1, 3}, {2, 1, 3}});
    std::vector<MotionTrack> out(5);
    dance_part_tracks(dance, 2, nullptr, nullptr, 0, out);
    ASSERT_EQ(out.size(), 2u);
    // The second channel's base is the first one's curve at time 0.
    const MotionChannel& curve = out[1].translate[0];
    ASSERT_EQ(curve.values.size(), 3u);
    for (int f = 0; f <= 2; ++f)
        EXPECT_FLOAT_EQ(curve.values[std::size_t(f)], 0.1f + (float(f) + 0.2f));

    std::vector<MotionTrack> none(2);
    dance_part_tracks(dance_tracks_dance(2, {}), 0, nullptr, nullptr, 0, none);
    EXPECT_TRUE(none.empty());
}

struct DanceTracksFighter {
    FighterTable table = dance_tracks_table();
    SceneFighter fighter;

    DanceTracksFighter()
    {
        fighter.table = &table;
        fighter.leg_graph = 0;
        fighter.arm_a_graph = 2;
        fighter.arm_b_graph = -1;
        // Leg motions: slot 28 plays clip 1, whose track 0 turns.
        MotionSet& legs = fighter.motions[kMotionLeg];
        legs.slot_clips.assign(29, 0);
        legs.slot_clips[28] = 1;
        legs.clips.resize(2);
        legs.clips[1].resize(1);
        legs.clips[1][0].flags = kDanceTurns;
        for (int i = 0; i < 3; ++i)
            legs.clips[1][0].rotate[i] = dance_tracks_ramp(0.5f, 1.0f);
    }
};

TEST(DanceTracks, BuildsEachPartFromItsIdleClipAndGraph)
{
    DanceTracksFighter f;
    DanceMotion dance = dance_tracks_dance(3, {{0, 0, 2}, {1, 6, 3}, {2, 5, 0}, {3, 0, 5}});
    std::string error;
    ASSERT_TRUE(dance_tracks_build(dance, f.fighter, error)) << error;
    ASSERT_EQ(dance.leg_clip.size(), 1u);
    expect_dance_curve(dance.leg_clip[0].rotate[2], 0.5f, 0, dance);
    // Arm A searches from its own root, node 2.
    ASSERT_EQ(dance.arm_a_clip.size(), 7u);
    expect_dance_curve(dance.arm_a_clip[6].translate[0], 20.0f, 1, dance);
    // Arm B has no graph and no motions: its records start from 0.
    ASSERT_EQ(dance.arm_b_clip.size(), 6u);
    expect_dance_curve(dance.arm_b_clip[5].rotate[0], 0.0f, 2, dance);
}

TEST(DanceTracks, RefusesATrackPastTheSkeletonByTheChannelsName)
{
    struct Case {
        DanceChannel channel;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {{0, 7, 0}, true, ""},
        {{3, 0, 4}, true, ""},
        {{0, 8, 0}, false, "bad channel legs.8.rx: track 8 is past the fighter's 8 skeleton nodes"},
        {{1, 2000000000, 3},
         false,
         "bad channel arm_a.2000000000.tx: track 2000000000 is past the fighter's 8 skeleton nodes"},
        {{2, 2147483647, 5},
         false,
         "bad channel arm_b.2147483647.tz: track 2147483647 is past the fighter's 8 skeleton nodes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dance_channel_name(c.channel));
        DanceTracksFighter f;
        DanceMotion dance = dance_tracks_dance(1, {c.channel});
        std::string error;
        EXPECT_EQ(dance_tracks_build(dance, f.fighter, error), c.ok);
        EXPECT_EQ(error, c.error);
        if (!c.ok) {
            EXPECT_TRUE(dance.arm_a_clip.empty() && dance.arm_b_clip.empty());
        }
    }
    // Without a skeleton no part channel fits.
    SceneFighter bare;
    DanceMotion dance = dance_tracks_dance(1, {{0, 0, 0}});
    std::string error;
    EXPECT_FALSE(dance_tracks_build(dance, bare, error));
    EXPECT_EQ(error, "bad channel legs.0.rx: track 0 is past the fighter's 0 skeleton nodes");
}

TEST(DanceTracks, ChannelNamesReadBack)
{
    for (const char* name : {"root.ry", "root.tz", "legs.12.tx", "arm_a.3.rz", "arm_b.0.rx"}) {
        DanceChannel channel;
        ASSERT_TRUE(dance_channel_parse(name, channel)) << name;
        EXPECT_EQ(dance_channel_name(channel), name);
    }
}

} // namespace
