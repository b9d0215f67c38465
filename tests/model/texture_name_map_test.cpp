/*
 * Checks how numbered texture slots get their file names from the manifest's texture sets. A set
 * covers slot_count numbers from first_slot up, and its nth texture is named by directory and
 * two-digit index. Where sets overlap, the first to claim a number keeps it.
 */
#include "model/texture_name_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

ManifestEntry texture_set(const char* dir, std::int32_t first, std::int32_t count,
                          const char* kind = "texture-set")
{
    ManifestEntry entry;
    entry.kind = kind;
    entry.dir = dir;
    entry.first_slot = first;
    entry.slot_count = count;
    return entry;
}

TEST(TextureNameMap, ListedSetsWinOverLaterOnesAndOthersFollow)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const AssetManifest manifest = {
        {1, texture_set("low", 0, 2)},
        {2, texture_set("wide", 1, 3)},
        {3, texture_set("skipped", -1, 4)},             // no first number: only when listed
        {4, texture_set("models", 50, 1, "model-set")}, // not a texture set
        {5, texture_set("edge", kMax - 1, 5)},          // numbers past the int32 range name nothing
    };
    // Sets listed in ids claim numbers first, then the remaining ones follow in manifest order.
    // With {2}, wide takes 1 to 3 and low keeps only 0. With {3, 4, 9}, skipped takes -1 to 2, so
    // wide adds only 3; the model set 4 and the unknown 9 add nothing.
    struct Case {
        std::vector<std::int32_t> ids;
        TextureNameMap expected;
    };
    const Case cases[] = {
        {{},
         {{0, "low/00.png"},
          {1, "low/01.png"},
          {2, "wide/01.png"},
          {3, "wide/02.png"},
          {kMax - 1, "edge/00.png"},
          {kMax, "edge/01.png"}}},
        {{2},
         {{0, "low/00.png"},
          {1, "wide/00.png"},
          {2, "wide/01.png"},
          {3, "wide/02.png"},
          {kMax - 1, "edge/00.png"},
          {kMax, "edge/01.png"}}},
        {{3, 4, 9},
         {{-1, "skipped/00.png"},
          {0, "skipped/01.png"},
          {1, "skipped/02.png"},
          {2, "skipped/03.png"},
          {3, "wide/02.png"},
          {kMax - 1, "edge/00.png"},
          {kMax, "edge/01.png"}}},
    };
    for (const Case& c : cases) {
        // The stale entry must be gone afterwards: a fill replaces the map's contents.
        TextureNameMap map = {{77, "stale"}};
        texture_name_map_fill(map, manifest, c.ids);
        EXPECT_EQ(map, c.expected);
    }
}

} // namespace

namespace {

TEST(TextureNameMap, OneSetAddsItsNamesWithoutOverwriting)
{
    TextureNameMap map = {{301, "kept.png"}};
    texture_set_names_add(map, texture_set("abc", 300, 12));
    // Numbers 300 to 311 make twelve entries, counting the one that was already there.
    EXPECT_EQ(map.size(), 12u);
    EXPECT_EQ(map.at(300), "abc/00.png");
    EXPECT_EQ(map.at(301), "kept.png"); // the second texture would be abc/01.png
    EXPECT_EQ(map.at(311), "abc/11.png");
    texture_set_names_add(map, texture_set("none", 5, 0));
    EXPECT_EQ(map.size(), 12u);
}

} // namespace
