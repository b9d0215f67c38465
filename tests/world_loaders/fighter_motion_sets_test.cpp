/*
 * Checks how root motion is copied from a packed motion set into a leg class. Each test encodes
 * small sets, writes them to a temporary core pack and loads one through the library and a
 * manifest. For each slot the set names a clip, and the class's timing row names the track in that
 * clip, so timing must be filled before the load. The x and z translation curves are then
 * converted to 16.16 fixed point. Slots without a usable clip or track keep their old contents,
 * and a failed load leaves the class marked as not loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "packs/asset_manifest.h"
#include "packs/motion_set.h"
#include "packs/pack_builder.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_library.h"
#include "support/core_pack.h"
#include "support/test_support.h"
#include "world/data/battle_data.h"
#include "world_loaders/fighter_motion_sets.h"

namespace {

using Channel = MotionChannel;

// One track; only the translate channels carry data, the rest are absent.
struct Track {
    Channel translate[3];
};

std::vector<std::uint8_t> encode(std::int32_t asset, const std::vector<std::int32_t>& slot_clips,
                                 const std::vector<std::vector<Track>>& clips)
{
    MotionSet set;
    set.asset = asset;
    set.slot_clips = slot_clips;
    for (const std::vector<Track>& clip : clips) {
        std::vector<MotionTrack>& tracks = set.clips.emplace_back();
        for (const Track& track : clip) {
            MotionTrack& t = tracks.emplace_back();
            for (int axis = 0; axis < 3; ++axis) {
                t.translate[axis] = track.translate[axis];
            }
        }
    }
    PackEntryWriter writer;
    encode_motion_set_payload(writer, set);
    return writer.bytes;
}

// A core pack (a plan naming only itself) holding the motion sets, opened by a library.
struct MotionPack {
    // The folder is declared first because the two paths below are built from it. Members are
    // destroyed in reverse order, so it also outlives the library that reads from it.
    qt_test::TempDir dir;
    std::filesystem::path data = dir / "data";
    std::filesystem::path packs = dir / "packs";
    PackLibrary library;

    bool write(const std::vector<std::pair<std::int32_t, std::vector<std::uint8_t>>>& sets,
               std::string& error)
    {
        std::filesystem::create_directories(data);
        PackBuilder builder;
        for (const auto& [id, bytes] : sets) {
            builder.add_entry(pack_kind_motion_set, id, "motions/" + std::to_string(id),
                              std::vector<std::uint8_t>(bytes));
        }
        // The library is opened only after the pack has been written, since it reads the pack from
        // this folder.
        return qt_test::write_core_pack(builder, packs, data, error) &&
               library.open(data.string(), packs.string(), error);
    }
};

// The set's id is not part of the entry; it is the key under which the entry is put into the
// manifest.
ManifestEntry motion_entry(const std::string& pack)
{
    ManifestEntry e;
    e.kind = "motion-set";
    e.pack = pack;
    return e;
}

constexpr std::int32_t kSetA = 500;
constexpr std::int32_t kSetB = 501;

Channel linear(std::vector<std::uint16_t> times, std::vector<float> values)
{
    return Channel{kMotionChannelLinear, 1, std::move(times), std::move(values)};
}

// Set A: slots 0..4 name clips 0, none, 1, 7 (out of range), 0. Clip 0 has two tracks, clip 1 one.
std::vector<std::uint8_t> set_a()
{
    // Track 0 carries the rounding and upper limit cases: -0.00001 * 65536 is about -0.66 and
    // rounds to -1, and 40000 is beyond the 16.16 range and stops at 2147483647. The y channel has
    // data too, although only x and z have a place in a root slot.
    Track t00;
    t00.translate[0] = linear({0, 10}, {1.5f, -0.00001f});
    t00.translate[1] = linear({0}, {9.0f});
    t00.translate[2] = linear({0, 20}, {40000.0f, 0.25f});
    // Track 1 carries the harder values: -40000 stops at the lowest 32-bit value, halves of the
    // smallest step round away from zero to 1 and -1, and NaN becomes 0. Its z channel is marked
    // absent but has keys, which must still be copied.
    Track t01;
    t01.translate[0] = Channel{kMotionChannelCubicC, 1, {3}, {2.0f, -40000.0f, 0.5f / 65536}};
    t01.translate[2] = Channel{kMotionChannelStep, 0, {4, 8}, {-0.5f / 65536, std::nanf("")}};
    Track t10;
    // A present channel without keys is valid and has to arrive as an empty curve that is still
    // present.
    t10.translate[0] = linear({}, {});
    t10.translate[2] = linear({1, 2, 3}, {-1.0f, 0.0f, 1.0f});
    return encode(kSetA, {0, -1, 1, 7, 0}, {{t00, t01}, {t10}});
}

// Set B: one slot, one clip, one track; tells the two sets apart.
std::vector<std::uint8_t> set_b()
{
    Track t;
    t.translate[0] = linear({5}, {3.0f});
    t.translate[2] = linear({6}, {-3.0f});
    return encode(kSetB, {0}, {{t}});
}

MotionCurve fixed_curve(std::int32_t kind, std::vector<std::uint16_t> keys, std::vector<std::int32_t> values,
                        std::uint8_t present)
{
    MotionCurve c;
    c.kind = kind;
    c.keys = std::move(keys);
    c.values = std::move(values);
    c.present = present;
    return c;
}

void expect_curve(const MotionCurve& got, const MotionCurve& want)
{
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.keys, want.keys);
    EXPECT_EQ(got.values, want.values);
    EXPECT_EQ(got.present, want.present);
}

// A recognisable slot that a skipped slot must keep.
RootMotionSlot marker_slot(std::uint8_t valid)
{
    RootMotionSlot s;
    s.x = fixed_curve(0x2000, {42}, {4242}, 1);
    s.z = fixed_curve(0x4000, {43}, {4343}, 0);
    s.valid = valid;
    return s;
}

TEST(FighterMotionSets, CopiesTheTimedTrackOfEachSlot)
{
    MotionPack mp;
    std::string error;
    ASSERT_TRUE(mp.write({{kSetA, set_a()}, {kSetB, set_b()}}, error)) << error;
    AssetManifest manifest;
    manifest[kSetA] = motion_entry("core");
    manifest[kSetB] = motion_entry("core");

    BattleData d;
    LegClassRecord& c = d.leg_classes[6];
    // The timing row's enabled field picks the track of the slot's clip.
    const std::int32_t enabled[6] = {1, 0, 0, 0, -1, 0};
    for (int s = 0; s < 6; ++s) {
        c.timing[s].enabled = enabled[s];
    }
    c.timing[36].enabled = 0;
    c.root[1] = marker_slot(0); // no clip
    c.root[3] = marker_slot(1); // clip index outside the clip list
    c.root[4] = marker_slot(0); // track -1
    c.root[5] = marker_slot(1); // beyond the slot list

    // A successful load must not clear or replace the text already in error.
    error = "untouched on success";
    ASSERT_TRUE(load_fighter_motion_sets(d, mp.library, manifest, 6, kSetA, error));
    EXPECT_EQ(error, "untouched on success");
    EXPECT_EQ(c.motions_loaded, 1);

    struct Expected {
        int slot;
        MotionCurve x, z;
    };
    // The lowest 32-bit value is written as -2147483647 - 1 because the literal 2147483648 does
    // not fit an int, even with a minus sign in front.
    const Expected copied[] = {
        // Slot 0: clip 0, track 1.
        {0, fixed_curve(kMotionChannelCubicC, {3}, {131072, -2147483647 - 1, 1}, 1),
         fixed_curve(kMotionChannelStep, {4, 8}, {-1, 0}, 0)},
        // Slot 2: clip 1, track 0.
        {2, fixed_curve(kMotionChannelLinear, {}, {}, 1),
         fixed_curve(kMotionChannelLinear, {1, 2, 3}, {-65536, 0, 65536}, 1)},
    };
    for (const Expected& e : copied) {
        SCOPED_TRACE(e.slot);
        EXPECT_EQ(c.root[e.slot].valid, 1);
        expect_curve(c.root[e.slot].x, e.x);
        expect_curve(c.root[e.slot].z, e.z);
    }
    const struct {
        int slot;
        std::uint8_t valid;
    } kept[] = {{1, 0}, {3, 1}, {4, 0}, {5, 1}};
    for (const auto& k : kept) {
        SCOPED_TRACE(k.slot);
        const RootMotionSlot want = marker_slot(k.valid);
        EXPECT_EQ(c.root[k.slot].valid, want.valid);
        expect_curve(c.root[k.slot].x, want.x);
        expect_curve(c.root[k.slot].z, want.z);
    }
    // Slots from 6 on lie beyond the set's five-entry slot list and held nothing before, so they
    // stay invalid and empty.
    for (int s = 6; s < LegClassRecord::kMotionSlots; ++s) {
        EXPECT_EQ(c.root[s].valid, 0) << s;
        EXPECT_TRUE(c.root[s].x.values.empty()) << s;
    }
    // Other classes are not touched.
    EXPECT_EQ(d.leg_classes[5].motions_loaded, 0);
    EXPECT_EQ(d.leg_classes[5].root[0].valid, 0);

    // Set A's slot 0 with track 0: the saturating and rounding conversions.
    BattleData d0;
    ASSERT_TRUE(load_fighter_motion_sets(d0, mp.library, manifest, 0, kSetA, error));
    const RootMotionSlot& s0 = d0.leg_classes[0].root[0];
    EXPECT_EQ(s0.valid, 1);
    expect_curve(s0.x, fixed_curve(kMotionChannelLinear, {0, 10}, {98304, -1}, 1));
    expect_curve(s0.z, fixed_curve(kMotionChannelLinear, {0, 20}, {2147483647, 16384}, 1));
    EXPECT_EQ(d0.leg_classes[0].root[4].valid, 1); // slot 4 plays clip 0 as well
    EXPECT_EQ(d0.leg_classes[0].root[2].valid, 1);

    // The second entry of the pack is found by its id.
    BattleData db;
    ASSERT_TRUE(load_fighter_motion_sets(db, mp.library, manifest, 20, kSetB, error));
    const LegClassRecord& b = db.leg_classes[20];
    EXPECT_EQ(b.motions_loaded, 1);
    EXPECT_EQ(b.root[0].valid, 1);
    expect_curve(b.root[0].x, fixed_curve(kMotionChannelLinear, {5}, {3 * 65536}, 1));
    expect_curve(b.root[0].z, fixed_curve(kMotionChannelLinear, {6}, {-3 * 65536}, 1));
    // Set B lists a single slot, so the remaining slots of the class stay invalid.
    for (int s = 1; s < LegClassRecord::kMotionSlots; ++s) {
        EXPECT_EQ(b.root[s].valid, 0) << s;
    }
}

TEST(FighterMotionSets, FailuresKeepTheClassUnloaded)
{
    MotionPack mp;
    std::string error;
    std::vector<std::uint8_t> damaged = set_b();
    damaged.resize(damaged.size() - 3); // the payload ends inside its last count
    ASSERT_TRUE(mp.write({{kSetA, set_a()}, {502, damaged}}, error)) << error;
    AssetManifest manifest;
    manifest[kSetA] = motion_entry("core");
    manifest[502] = motion_entry("core");
    // This id passes the manifest lookup and fails only in the pack, which separates the two kinds
    // of missing set.
    manifest[600] = motion_entry("core"); // named by the manifest, missing from the pack

    struct Case {
        const char* what;
        int leg_class;
        std::int32_t id;
        std::string before;
        std::string message;
    };
    // For an id outside the manifest the message is the class prefix followed by whatever error
    // held before the call, so an earlier text survives behind the prefix. The two pack failures
    // supply their own text after the same prefix.
    const Case cases[] = {
        {"not in the manifest", 7, 999, "", "leg class 7 motions: "},
        {"not in the manifest, text kept", 7, 999, "earlier text", "leg class 7 motions: earlier text"},
        {"entry missing", 2, 600, "", "leg class 2 motions: pack core has no motion set 600"},
        {"entry damaged", 14, 502, "", "leg class 14 motions: pack core: short motion set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh data with a marked slot 0, so the checks below show that a
        // failed load changed neither the slot nor the loaded flag.
        BattleData d;
        d.leg_classes[c.leg_class].root[0] = marker_slot(0);
        error = c.before;
        EXPECT_FALSE(load_fighter_motion_sets(d, mp.library, manifest, c.leg_class, c.id, error));
        EXPECT_EQ(error, c.message);
        const LegClassRecord& r = d.leg_classes[c.leg_class];
        EXPECT_EQ(r.motions_loaded, 0);
        const RootMotionSlot want = marker_slot(0);
        EXPECT_EQ(r.root[0].valid, 0);
        expect_curve(r.root[0].x, want.x);
        for (int s = 1; s < LegClassRecord::kMotionSlots; ++s) {
            EXPECT_EQ(r.root[s].valid, 0) << s;
        }
    }
}

} // namespace
