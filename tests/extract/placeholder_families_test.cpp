#include "extract/families.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

// A catalogue with a few assets of every counted kind: kind, values, how many.
GameDisc placeholder_disc()
{
    struct Kind {
        std::uint32_t kind;
        std::size_t values;
        int count;
    };
    const Kind kinds[] = {{3, 2, 5}, {0, 3, 4}, {0, 2, 2}, {4, 3, 3}, {1, 3, 2}, {10, 3, 6}, {7, 3, 1}};
    GameDisc disc;
    for (int round = 0; round < 2; ++round) {
        for (const Kind& k : kinds) {
            for (int i = 0; i < k.count; ++i) {
                AssetRecord record;
                record.kind = k.kind;
                record.values.assign(k.values, 1);
                disc.assets.push_back(record);
            }
        }
    }
    return disc;
}

struct PlaceholderCase {
    const char* family;
    ExtractRun run;
    int counted; // assets of its kind in placeholder_disc
};

// One row per placeholder; a family that lands takes its row out with its placeholder.
const PlaceholderCase kPlaceholderCases[] = {
    {"collision", extract::extract_collision, 4},
    {"nav", extract::extract_nav, 12},
};

} // namespace

TEST(PlaceholderFamilies, CountTheirKindWriteNothingAndSucceed)
{
    for (const PlaceholderCase& c : kPlaceholderCases) {
        // Plain, filtered, cancelled from the start: the count is the same, nothing is written.
        for (int mode = 0; mode < 3; ++mode) {
            qt_test::TempDir dir;
            GameDisc disc = placeholder_disc();
            ExtractProgress progress;
            progress.cancel = mode == 2;
            ExtractContext context;
            context.out_dir = (dir / "data").string();
            context.progress = &progress;
            if (mode == 1) {
                context.asset_filter = {0, 20};
            }
            FamilyManifest manifest;
            manifest.family = c.family;
            EXPECT_TRUE(c.run(disc, context, manifest)) << c.family;
            EXPECT_EQ(progress.done, c.counted) << c.family << " mode " << mode;
            EXPECT_TRUE(manifest.entries.empty()) << c.family;
            EXPECT_FALSE(std::filesystem::exists(dir / "data")) << c.family;
        }
    }
}

TEST(PlaceholderFamilies, RunWithoutAProgressRecord)
{
    for (const PlaceholderCase& c : kPlaceholderCases) {
        GameDisc disc = placeholder_disc();
        ExtractContext context;
        FamilyManifest manifest;
        EXPECT_TRUE(c.run(disc, context, manifest)) << c.family;
    }
}
