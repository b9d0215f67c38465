// Damaged motion sets whose clips or shared curves would grow the text without bound: each is
// refused with the asset and its counts, in a child under an address-space cap and a time
// bound, and the family goes on to the next set.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "capped_child.h"
#include "extract/families.h"
#include "extract/motion/motion.h"
#include "setup/game_disc.h"
#include "setup/game_source.h"
#include "support/test_support.h"

namespace {

void hostile_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
    std::memcpy(bytes.data() + at, &v, sizeof v);
}

// 8,192 slots naming 8,192 clips 4 bytes apart, 4,096 tracks each, in 64 KiB: 32 million
// track records read from a few thousand.
std::vector<std::uint8_t> many_clips_set()
{
    std::vector<std::uint8_t> bytes(std::size_t{64} << 10, 0);
    hostile_u32(bytes, 0, 4096);
    for (std::uint32_t i = 0; i < 8192; ++i)
        hostile_u32(bytes, 4 + 4 * i, 0x8004 + 4 * i);
    return bytes;
}

// One clip of 1,500 rotate tracks naming the same curve of 8,191 keys (kind 0xC000, 24,574
// values, all inside the set): about 100 MB of text from 140 KB.
std::vector<std::uint8_t> shared_curve_set()
{
    constexpr std::uint32_t kTracks = 1500;
    constexpr std::uint32_t kKeys = 8 + 16 * kTracks;
    constexpr std::uint32_t kValues = kKeys + 2 + 2 * 0x1FFF + 2;
    std::vector<std::uint8_t> bytes(kValues + 4 * (3 * 0x1FFF + 1), 0);
    hostile_u32(bytes, 0, kTracks);
    hostile_u32(bytes, 4, 8);
    for (std::uint32_t t = 0; t < kTracks; ++t) {
        hostile_u32(bytes, 8 + 16 * t + 4, 0x0100);
        hostile_u32(bytes, 8 + 16 * t + 8, kKeys);
        hostile_u32(bytes, 8 + 16 * t + 12, kValues);
    }
    bytes[kKeys] = 0xFF;
    bytes[kKeys + 1] = 0xDF;
    return bytes;
}

struct HostileSet {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string message; // its start
    std::string counts;  // its end
};

} // namespace

TEST(MotionHostile, SetsWhoseTextWouldGrowWithoutBoundAreRefusedAndTheFamilyGoesOn)
{
    const std::string bound = std::to_string(extract::kMotionTextBytesMax);
    const HostileSet sets[] = {
        {"clips", many_clips_set(), "motion: asset 0: 8192 clips of 4096 tracks pass its 65536 bytes\n", ""},
        {"curves", shared_curve_set(),
         "motion: asset 0: its text passes " + bound + " bytes at clip 0 track ",
         " of 1 clips of 1500 tracks\n"},
    };
    for (const HostileSet& set : sets) {
        SCOPED_TRACE(set.name);
        qt_test::TempDir dir;
        const std::filesystem::path game = dir / "game";
        GameDisc disc;
        // The hostile set, then a plain one of one empty clip.
        std::vector<std::uint8_t> plain(16, 0);
        hostile_u32(plain, 4, 8);
        for (const auto& [name, bytes] : {std::pair{set.name, set.bytes}, std::pair{"plain", plain}}) {
            qt_test::write_file(game / "Media/motion" / (std::string(name) + ".mot"),
                                std::string(bytes.begin(), bytes.end()));
            AssetRecord record;
            record.path = std::string("d:\\Media\\motion\\") + name + ".mot";
            record.kind = extract::kMotionAssetKind;
            record.values = {0, 0, 0};
            record.size = static_cast<std::uint32_t>(bytes.size());
            disc.assets.push_back(record);
        }
        SourceFailure failure = SourceFailure::none;
        std::string error;
        ASSERT_TRUE(open_game_source(disc.source, game.string(), failure, error)) << error;
        ExtractContext context;
        context.out_dir = (dir / "data").string();
        const tables_test::CappedRun run = tables_test::capped_run(
            [&] {
                FamilyManifest manifest;
                return extract::extract_motion(disc, context, manifest) && manifest.entries.size() == 1;
            },
            std::uint64_t{1} << 30, 60.0);
        ASSERT_TRUE(run.ended) << run.err;
        EXPECT_TRUE(run.result) << run.err;
        const std::size_t at = run.err.find(set.message);
        ASSERT_NE(at, std::string::npos) << run.err;
        EXPECT_NE(run.err.find(set.counts, at), std::string::npos) << run.err;
        EXPECT_LT(run.cpu_seconds, 20.0);
        EXPECT_LT(run.grown_kib, 1 << 20);
        EXPECT_FALSE(
            std::filesystem::exists(dir / "data/motion" / (std::string("0000_") + set.name + ".sexp")));
        EXPECT_TRUE(std::filesystem::exists(dir / "data/motion/0001_plain.sexp"));
    }
}
