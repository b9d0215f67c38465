/*
 * Checks the hash that hash_game_packs computes over a set of pack files and the line
 * print_data_hash makes of it. HashFixture writes small packs into a temporary folder, opens a
 * PackLibrary over them and hashes on request, so a test can rewrite a pack and hash again. mix
 * and mix_text rebuild one expected value by hand. The other tests compare hashes with each other
 * or look at counts, cache state and printed text.
 */
#include "packs/data_hash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>

#include "packs/cook_plan_entry.h"
#include "packs/pack_file_path.h"
#include "packs/pack_library.h"
#include "packs/pack_test_bytes.h"
#include "packs/pack_writer.h"
#include "packs/test_cook.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The mixing of the fingerprint, written out independently for the expected values.
void mix(std::uint64_t& h, std::uint64_t v)
{
    // Unsigned overflow wraps modulo 2^64, so the product is well defined. A multiplication
    // carries bits upward, and the shift below brings the high half back into the low half.
    std::uint64_t t = (h ^ v) * 0x9e3779b97f4a7c15ull;
    h = t ^ (t >> 32);
}

// The length goes in first, then whole 8-byte words, then a tail that is mixed even when nothing
// is left: "(text)" gives 6 and one padded word, while "TEXTURE!" would give 8, one word and a
// zero tail.
void mix_text(std::uint64_t& h, std::string_view s)
{
    mix(h, s.size());
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        mix(h, w);
    }
    // Must start at zero, because the copy fills just the 0 to 7 bytes left over.
    std::uint64_t tail = 0;
    std::memcpy(&tail, s.data() + i, s.size() - i);
    mix(h, tail);
}

// A packs folder written by hand: a core pack with the plan plus extra entries, and
// one pack per plan name holding a texture and a text entry.
struct HashFixture {
    // Members are initialised in this order: data and packs need dir, and library takes the
    // address of cook.
    qt_test::TempDir dir;
    std::string data = (dir / "data").string();
    std::string packs = (dir / "packs").string();
    CookPlan plan;
    TestCook cook;
    PackLibrary library{&cook};

    // The plan has to be complete before a pack is written: the core pack stores it, and write
    // looks each name up in it for the plan hash.
    explicit HashFixture(std::vector<std::string> names)
    {
        fs::create_directories(data);
        plan.packs.push_back(PackPlan{"core", {}});
        for (const std::string& name : names) {
            plan.packs.push_back(PackPlan{name, {}});
        }
        cook.plan = plan;
        write_core();
        for (const std::string& name : names) {
            write_pack(name, "(text)", "TEXTURE!");
        }
        std::string error;
        EXPECT_TRUE(library.open(data, packs, error)) << error;
    }

    void write_core()
    {
        PackBuilder builder;
        builder.add_entry(pack_kind_cook_plan, -1, "", write_cook_plan(plan));
        write(builder, "core");
    }

    void write_pack(const std::string& name, std::string_view text, std::string_view texture)
    {
        PackBuilder builder;
        builder.add_entry(pack_kind_texture, -1, "t", bytes_of(texture));
        builder.add_entry(pack_kind_sexp, -1, "tables/x.sexp", bytes_of(text));
        write(builder, name);
    }

    void write(const PackBuilder& builder, const std::string& name)
    {
        const PackPlan* pack = find_pack_plan(plan, name);
        std::uint64_t size = 0;
        std::string error;
        ASSERT_TRUE(write_pack_file(builder, pack_file_path(packs, name), data, pack_plan_hash(plan, *pack),
                                    size, error))
            << error;
    }

    DataHashStats hash()
    {
        DataHashStats stats;
        std::string error;
        EXPECT_TRUE(hash_game_packs(library, stats, error)) << error;
        return stats;
    }
};

} // namespace

TEST(DataHash, CoreOnlyMatchesTheDefinition)
{
    // None of these names is selected: arm and back lack the underscore that arm_l and back_1 have
    // in the next test.
    HashFixture fixture({"battle", "arm", "back", "paint_1"});
    DataHashStats stats = fixture.hash();
    EXPECT_EQ(stats.packs, 1);
    EXPECT_EQ(stats.entries, 1);
    const std::vector<std::uint8_t> plan = write_cook_plan(fixture.plan);
    EXPECT_EQ(stats.bytes, plan.size());

    std::uint64_t h = 0xcbf29ce484222325ull;
    mix_text(h, "core");
    mix(h, pack_kind_cook_plan);
    // The entry's id of -1, widened to 64 bits.
    mix(h, 0xffffffffffffffffull);
    mix_text(h, "");
    mix_text(h, std::string_view(reinterpret_cast<const char*>(plan.data()), plan.size()));
    EXPECT_EQ(stats.hash, h);
}

TEST(DataHash, SelectsStageAndPartPacksByPrefix)
{
    // The six packs expected are core, stage, body, legacy, arm_l and back_1. legacy counts
    // because leg needs no underscore, and stag falls one letter short of stage.
    HashFixture fixture({"stage", "body", "legacy", "arm_l", "back_1", "arm", "back", "battle", "stag"});
    DataHashStats stats = fixture.hash();
    EXPECT_EQ(stats.packs, 6);
    EXPECT_EQ(stats.entries, 6); // the plan, and one text entry per selected pack; textures skipped
}

TEST(DataHash, TexturesDoNotCountButEverythingElseDoes)
{
    HashFixture fixture({"stage01"});
    const std::uint64_t base = fixture.hash().hash;

    fixture.write_pack("stage01", "(text)", "TEXTURE?");
    EXPECT_EQ(fixture.hash().hash, base);

    // Same length as before, so the text bytes themselves must reach the hash.
    fixture.write_pack("stage01", "(texu)", "TEXTURE!");
    EXPECT_NE(fixture.hash().hash, base);

    PackBuilder swapped;
    swapped.add_entry(pack_kind_sexp, -1, "tables/x.sexp", bytes_of("(text)"));
    swapped.add_entry(pack_kind_texture, -1, "t", bytes_of("TEXTURE!"));
    fixture.write(swapped, "stage01");
    EXPECT_EQ(fixture.hash().hash, base); // only the texture moved

    PackBuilder renamed;
    renamed.add_entry(pack_kind_texture, -1, "t", bytes_of("TEXTURE!"));
    renamed.add_entry(pack_kind_sexp, -1, "tables/y.sexp", bytes_of("(text)"));
    fixture.write(renamed, "stage01");
    EXPECT_NE(fixture.hash().hash, base);
}

TEST(DataHash, EntryOrderMatters)
{
    HashFixture fixture({"body_a"});
    PackBuilder one;
    one.add_entry(pack_kind_sexp, -1, "a", bytes_of("1"));
    one.add_entry(pack_kind_sexp, -1, "b", bytes_of("2"));
    fixture.write(one, "body_a");
    const std::uint64_t first = fixture.hash().hash;
    PackBuilder two;
    two.add_entry(pack_kind_sexp, -1, "b", bytes_of("2"));
    two.add_entry(pack_kind_sexp, -1, "a", bytes_of("1"));
    fixture.write(two, "body_a");
    EXPECT_NE(fixture.hash().hash, first);
}

TEST(DataHash, LeavesTheCacheAsFound)
{
    HashFixture fixture({"stage01", "leg_b"});
    std::string error;
    // Loads one pack beforehand, so the test sees both sides: a cached pack stays cached, and an
    // uncached one is not left behind in the cache.
    ASSERT_NE(fixture.library.get("stage01", error), nullptr);
    fixture.hash();
    EXPECT_TRUE(fixture.library.is_cached("stage01"));
    EXPECT_FALSE(fixture.library.is_cached("leg_b"));
    EXPECT_EQ(fixture.cook.named_cooks, 0);
}

TEST(DataHash, PrintsTheLine)
{
    HashFixture fixture({"stage01"});
    testing::internal::CaptureStdout();
    print_data_hash(fixture.library);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::regex line(R"(data hash: [0-9a-f]{16} \(2 packs, 2 entries, 0\.0 MB\) in [0-9]+\.[0-9] ms\n)");
    EXPECT_TRUE(std::regex_match(out, line)) << out;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%016llx", static_cast<unsigned long long>(fixture.hash().hash));
    // The 16 digits follow "data hash: ", which is 11 characters long.
    EXPECT_EQ(out.substr(11, 16), expected);
}

TEST(DataHash, FailedPackGoesToStandardError)
{
    HashFixture fixture({"stage01"});
    // With the file gone and the cook set to fail, the library cannot supply a pack that the plan
    // still names.
    fs::remove(pack_file_path(fixture.packs, "stage01"));
    fixture.cook.fail = true;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    print_data_hash(fixture.library);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "data hash: cook: test failure\n");
}
