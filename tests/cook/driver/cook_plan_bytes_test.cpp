/*
 * Pins down the byte layout of a written cook plan and what the hash of each pack covers. Plans
 * are put together by hand, or built from a small data folder, and turned into bytes by
 * write_cook_plan. Those bytes are then compared with literal values, listed by a Python reader,
 * or read back with read_cook_plan. Further tests cover the lookup of a texture by path and the
 * equality of two builds from the same input.
 */
#include "packs/cook_plan_entry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/driver/build_cook_plan.h"
#include "cook/support/payload_dump.h"
#include "packs/hash_bytes64.h"
#include "support/test_support.h"

namespace {

PackPlan plan_bytes_pack(std::string name, std::vector<PackPlanItem> items)
{
    return PackPlan{std::move(name), std::move(items)};
}

// Two packs, two textures and the five sources of a built plan.
CookPlan plan_bytes_sample()
{
    CookPlan plan;
    plan.packs.push_back(plan_bytes_pack("core", {{6, -1, "", 0}, {5, -1, "tables/a.sexp", 0}}));
    plan.packs.push_back(plan_bytes_pack("battle", {{2, 194, "models/m.gltf", 1}, {0, 400, "t/p.png", 0}}));
    plan.packs.push_back(plan_bytes_pack("text", {{5, -1, "text/lines.sexp", 0}}));
    plan.textures = {{"t/p.png", "DXT1", 64, 32}, {"t/q.png", "", -1, -1}};
    plan.inputs = {"manifest.sexp", "tables/stage_scene.sexp", "tables/fighter_assets.sexp",
                   "tables/sv_graphs.sexp", "ui/images.sexp"};
    return plan;
}

std::uint64_t plan_bytes_hash(const std::vector<std::uint8_t>& bytes)
{
    return hash_bytes64(bytes.data(), bytes.size());
}

TEST(CookPlanBytes, EmptyPlanIsTwelveZeroBytes)
{
    const std::vector<std::uint8_t> bytes = write_cook_plan(CookPlan{});
    // Three four-byte counts, for packs, textures and sources, each zero.
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(12, 0));
    EXPECT_EQ(cook_test::python_dump("plan", bytes),
              (std::vector<std::string>{"bytes 12", "packs 0", "textures 0", "sources 0"}));
}

TEST(CookPlanBytes, PythonReadsEveryField)
{
    // A string is a four-byte length and its characters. An item takes 16 bytes plus its path, so
    // 'core' is 4 + 4 + 4 + 16 + 29 = 57. Packs come to 4 + 57 + 66 + 43 = 170, textures to 4 + 27
    // + 23 = 54 and sources to 4 + 117 = 121, which makes 345.
    const std::vector<std::string> expected = {
        "bytes 345",
        "packs 3",
        "pack 'core' 57 bytes",
        "asset 6 -1 '' 0",
        "asset 5 -1 'tables/a.sexp' 0",
        "pack 'battle' 66 bytes",
        "asset 2 194 'models/m.gltf' 1",
        "asset 0 400 't/p.png' 0",
        "pack 'text' 43 bytes",
        "asset 5 -1 'text/lines.sexp' 0",
        "textures 2",
        "texture 't/p.png' 'DXT1' 64 32",
        "texture 't/q.png' '' -1 -1",
        "sources 5",
        "source 'manifest.sexp'",
        "source 'tables/stage_scene.sexp'",
        "source 'tables/fighter_assets.sexp'",
        "source 'tables/sv_graphs.sexp'",
        "source 'ui/images.sexp'",
    };
    EXPECT_EQ(cook_test::python_dump("plan", write_cook_plan(plan_bytes_sample())), expected);
}

TEST(CookPlanBytes, TextPackRecordIs42Bytes)
{
    CookPlan plan;
    plan.packs.push_back(plan_bytes_pack("text", {{5, -1, "text/abc.sexpx", 0}}));
    const std::vector<std::uint8_t> bytes = write_cook_plan(plan);
    // The pack count, the record, and the two zero counts of textures and sources. The record is 4
    // + 4 for the name, 4 for the item count and 16 + 14 for the item with its path.
    ASSERT_EQ(bytes.size(), 4u + 42u + 4u + 4u);
    const std::vector<std::uint8_t> record(bytes.begin() + 4, bytes.begin() + 46);
    // Everything up to the path's characters: numbers are little-endian, -1 is four 0xff bytes,
    // and strings carry no terminator.
    const std::vector<std::uint8_t> expected_head = {4, 0, 0, 0, 't',  'e',  'x',  't',  1,  0, 0, 0,
                                                     5, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 14, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin(), record.begin() + 24), expected_head);
    // For a pack not named "core" the hash covers exactly its own record, without the pack count
    // before it.
    EXPECT_EQ(pack_plan_hash(plan, plan.packs[0]), hash_bytes64(record.data(), record.size()));
    EXPECT_TRUE(
        cook_test::holds_in_order(cook_test::python_dump("plan", bytes),
                                  {"bytes 54", "pack 'text' 42 bytes", "asset 5 -1 'text/abc.sexpx' 0"}));
}

// A pack's hash depends on its own record alone, except for "core", whose hash covers all the
// bytes of the plan. So moving or editing something elsewhere must change the core hash and leave
// the others as they were.
TEST(CookPlanBytes, HashesOfPacks)
{
    const CookPlan plan = plan_bytes_sample();
    CookPlan swapped = plan;
    std::swap(swapped.packs[1], swapped.packs[2]);
    // The indices cross because the packs changed places: the same record has to hash the same at
    // either position.
    EXPECT_EQ(pack_plan_hash(plan, plan.packs[1]), pack_plan_hash(swapped, swapped.packs[2]));
    EXPECT_EQ(pack_plan_hash(plan, plan.packs[2]), pack_plan_hash(swapped, swapped.packs[1]));
    EXPECT_NE(pack_plan_hash(plan, plan.packs[0]), pack_plan_hash(swapped, swapped.packs[0]));
    EXPECT_EQ(pack_plan_hash(plan, plan.packs[0]), plan_bytes_hash(write_cook_plan(plan)));

    struct Change {
        const char* name;
        void (*apply)(CookPlan&);
    };
    // These edits touch only the texture list, which is part of no pack's record. Each is applied
    // to a fresh copy, so one change can't hide another's effect.
    const Change changes[] = {
        {"format", [](CookPlan& p) { p.textures[0].source_format = "DXT5"; }},
        {"width", [](CookPlan& p) { p.textures[0].width = 65; }},
        {"height", [](CookPlan& p) { p.textures[1].height = 1; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        CookPlan changed = plan;
        change.apply(changed);
        EXPECT_NE(pack_plan_hash(plan, plan.packs[0]), pack_plan_hash(changed, changed.packs[0]));
        // Starts at 1 to pass over "core", which was checked just above.
        for (std::size_t i = 1; i < plan.packs.size(); ++i) {
            EXPECT_EQ(pack_plan_hash(plan, plan.packs[i]), pack_plan_hash(changed, changed.packs[i]));
        }
    }

    // Only the name "core" covers the whole plan.
    for (const char* name : {"Core", "core ", "cor"}) {
        SCOPED_TRACE(name);
        CookPlan renamed = plan;
        renamed.packs[0].name = name;
        const std::vector<std::uint8_t> bytes = write_cook_plan(renamed);
        // Length of the first record: the name with its length, the item count, an item with an
        // empty path, and an item with a 13-byte path. For "Core" that is 57 bytes. Hashing starts
        // at byte 4, past the pack count.
        const std::size_t record = 4 + std::string(name).size() + 4 + 16 + 16 + 13;
        EXPECT_EQ(pack_plan_hash(renamed, renamed.packs[0]), hash_bytes64(bytes.data() + 4, record));
    }
}

TEST(CookPlanBytes, RoundTripThroughTheReader)
{
    const CookPlan plan = plan_bytes_sample();
    const std::vector<std::uint8_t> bytes = write_cook_plan(plan);
    PackEntryReader reader(bytes.data(), bytes.size());
    CookPlan read;
    read_cook_plan(reader, read);
    ASSERT_TRUE(reader.ok);
    EXPECT_EQ(reader.remaining(), 0u);
    // Writing the plan again compares all the written fields at once. The checks after it look at
    // single values, such as a width of -1 that has to come back signed.
    EXPECT_EQ(write_cook_plan(read), bytes);
    ASSERT_EQ(read.packs.size(), 3u);
    EXPECT_EQ(read.packs[1].items[0].flags, 1u);
    EXPECT_EQ(read.textures[1].width, -1);
    EXPECT_EQ(read.inputs, plan.inputs);
}

TEST(CookPlanBytes, FindTextureEntry)
{
    const std::vector<CookPlanTexture> none;
    EXPECT_EQ(find_texture_entry(none, "a"), nullptr);
    // In path order, with "a/b" present twice. The format strings serve only as labels that show
    // which entry was returned.
    const std::vector<CookPlanTexture> textures = {
        {"a", "1", 0, 0}, {"a/b", "2", 0, 0}, {"a/b", "3", 0, 0}, {"b", "4", 0, 0}, {"b\xc3", "5", 0, 0}};
    struct Case {
        const char* path;
        const char* format; // null: not found
    };
    // For the duplicate path the first entry is expected. The misses fall before the list (""),
    // between entries ("a/", "a/b ") and after its end ("c", "b\xc3\xa9"), and some are a prefix
    // or an extension of a present path, so only a full match may count.
    const Case cases[] = {{"a", "1"},     {"a/b", "2"},           {"b", "4"},
                          {"b\xc3", "5"}, {"a/", nullptr},        {"", nullptr},
                          {"c", nullptr}, {"b\xc3\xa9", nullptr}, {"a/b ", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CookPlanTexture* found = find_texture_entry(textures, c.path);
        if (c.format == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            // Stops the test before a null result is dereferenced.
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->source_format, c.format);
        }
    }
}

TEST(CookPlanBytes, SameBytesFromTwoRuns)
{
    qt_test::TempDir dir;
    // The "t/b" sets surround the "t/a" set, and "t/b/x.png" is declared twice with different
    // formats. The plan's order therefore can't be the manifest's, and the order of the two equal
    // paths can be seen.
    qt_test::write_file(dir / "manifest.sexp",
                        "(texture-set (asset 5) (dir \"t/b\") (texture (file \"x.png\") (format DXT5)))\n"
                        "(texture-set (asset 6) (dir \"t/a\") (texture (file \"y.png\") (size 4 4)))\n"
                        "(texture-set (asset 7) (dir \"t/b\") (texture (file \"x.png\") (format DXT1)))\n"
                        "(model-set (asset 194) (file \"g/194.gltf\") (texture-set 6))\n"
                        "(scripts (file \"text/s.sexp\"))\n");
    qt_test::write_file(dir / "ui/images.sexp", "(image (file \"a/b.png\") (screens title))\n");
    qt_test::write_file(dir / "tables/stage_scene.sexp", "(stage (selector 0) (collision 5))\n");
    qt_test::write_file(dir / "tables/fighter_assets.sexp", "(body-models 7)\n");
    qt_test::write_file(dir / "tables/sv_graphs.sexp", "");
    CookOptions options;
    options.data_folder = dir.path().string();
    // Two separate outputs, so the second build can't lean on what the first one left behind.
    CoreTables first;
    CoreTables second;
    std::string error;
    ASSERT_TRUE(build_cook_plan(options, first, error)) << error;
    ASSERT_TRUE(build_cook_plan(options, second, error)) << error;
    EXPECT_EQ(write_cook_plan(first), write_cook_plan(second));
    // Equal paths keep manifest order, and the lookup gives the first.
    const std::vector<std::string> dump = cook_test::python_dump("plan", write_cook_plan(first));
    // The texture of "t/a" now comes first although its set was declared second. A missing format
    // is written as an empty string and a missing size as -1 -1.
    EXPECT_TRUE(cook_test::holds_in_order(dump, {"textures 3", "texture 't/a/y.png' '' 4 4",
                                                 "texture 't/b/x.png' 'DXT5' -1 -1",
                                                 "texture 't/b/x.png' 'DXT1' -1 -1", "sources 5"}));
    EXPECT_EQ(find_texture_entry(first.textures, "t/b/x.png")->source_format, "DXT5");
}

} // namespace
