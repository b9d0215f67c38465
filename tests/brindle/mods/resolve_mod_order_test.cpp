#include "brindle/mods/resolve_mod_order.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "brindle/mods/mod_test_files.h"
#include "support/test_support.h"

namespace {

struct OrderMod {
    std::string id;
    std::vector<std::string> deps;
    bool enabled = true;
};

std::vector<ModInfo> order_mods(const std::vector<OrderMod>& list)
{
    std::vector<ModInfo> mods;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ModInfo mod;
        mod.id = list[i].id;
        mod.dependencies = list[i].deps;
        mod.enabled = list[i].enabled;
        mod.folder_path = "mods/f" + std::to_string(i);
        mods.push_back(mod);
    }
    return mods;
}

std::vector<std::string> ids_of(const std::vector<ModInfo>& mods)
{
    std::vector<std::string> ids;
    for (const ModInfo& mod : mods)
        ids.push_back(mod.id);
    return ids;
}

struct OrderCase {
    const char* what;
    std::vector<OrderMod> mods;
    std::vector<std::string> order;
    std::string lines;
};

TEST(ResolveModOrder, Cases)
{
    const std::vector<OrderCase> cases = {
        {"breadth first", {{"a", {}}, {"b", {"a"}}, {"c", {}}}, {"a", "c", "b"}, ""},
        {"a duplicate id",
         {{"a", {}}, {"a", {}}, {"b", {"a"}}},
         {"a", "b"},
         "[mods] Duplicate mod id 'a' (skipping mods/f1)\n"},
        {"disabled mods", {{"a", {}, false}, {"b", {}}, {"c", {}, false}}, {"b"}, ""},
        {"a missing dependency",
         {{"a", {"zz"}}, {"b", {}}},
         {"b"},
         "[mods] a depends on missing mod 'zz'; skipping\n"},
        {"a disabled dependency",
         {{"a", {}, false}, {"b", {"a"}}},
         {},
         "[mods] b depends on disabled mod 'a'; skipping\n"},
        {"a disabled dependency listed later",
         {{"b", {"a"}}, {"a", {}, false}},
         {},
         "[mods] b depends on disabled mod 'a'; skipping\n"},
        {"the needed mod dropped later in the pass",
         {{"a", {"b"}}, {"b", {"zz"}}},
         {},
         "[mods] b depends on missing mod 'zz'; skipping\n[mods] Dependency cycle involving 'a'; skipping\n"},
        {"the needed mod dropped earlier in the pass",
         {{"b", {"zz"}}, {"a", {"b"}}},
         {},
         "[mods] b depends on missing mod 'zz'; skipping\n[mods] a depends on disabled mod 'b'; skipping\n"},
        {"a 2-cycle",
         {{"a", {"b"}}, {"b", {"a"}}, {"c", {}}},
         {"c"},
         "[mods] Dependency cycle involving 'a'; skipping\n[mods] Dependency cycle involving 'b'; "
         "skipping\n"},
        {"a self-cycle", {{"a", {"a"}}}, {}, "[mods] Dependency cycle involving 'a'; skipping\n"},
        {"a repeated dependency", {{"b", {"a", "a"}}, {"a", {}}}, {"a", "b"}, ""},
        {"a chain listed backwards", {{"c", {"b"}}, {"b", {"a"}}, {"a", {}}}, {"a", "b", "c"}, ""},
        {"the first check to fail is reported",
         {{"a", {"x", "y"}}},
         {},
         "[mods] a depends on missing mod 'x'; skipping\n"},
        {"a dependency on a duplicate's id names the first",
         {{"a", {}}, {"a", {}, false}, {"b", {"a"}}},
         {"a", "b"},
         "[mods] Duplicate mod id 'a' (skipping mods/f1)\n"},
        {"control bytes are shown as question marks",
         {{"a\x1b", {"b\n"}}},
         {},
         "[mods] a? depends on missing mod 'b?'; skipping\n"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ModInfo> mods = order_mods(c.mods);
        testing::internal::CaptureStdout();
        const std::vector<ModInfo> order = resolve_mod_order(mods);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.lines);
        EXPECT_EQ(ids_of(order), c.order);
        for (const ModInfo& mod : order)
            EXPECT_TRUE(mod.enabled);
        // Every dropped record has enabled cleared; every kept one is a copy of its record.
        for (const ModInfo& mod : mods) {
            const bool kept = std::any_of(order.begin(), order.end(),
                                          [&](const ModInfo& o) { return o.folder_path == mod.folder_path; });
            EXPECT_EQ(mod.enabled, kept) << mod.folder_path;
        }
    }
}

TEST(ResolveModOrder, FillsEmptyIdsTitlesAndVersions)
{
    std::vector<ModInfo> mods(2);
    mods[0].folder_path = "mods/alpha";
    mods[1].folder_path = "mods/beta";
    mods[1].id = "b";
    mods[1].title = "B";
    mods[1].version = "2";
    const std::vector<ModInfo> order = resolve_mod_order(mods);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(mods[0].id, "alpha");
    EXPECT_EQ(mods[0].title, "alpha");
    EXPECT_EQ(mods[0].version, "0.0.0");
    EXPECT_EQ(order[0], mods[0]);
    EXPECT_EQ(order[1].title, "B");
    EXPECT_EQ(order[1].version, "2");
}

std::string order_line(const std::vector<OrderMod>& mods)
{
    nlohmann::json list = nlohmann::json::array();
    for (const OrderMod& mod : mods)
        list.push_back({{"id", mod.id}, {"enabled", mod.enabled}, {"deps", mod.deps}});
    return list.dump();
}

// The model's short lines ("missing a b") for what resolve_mod_order printed.
std::vector<std::string> short_lines(const std::string& printed)
{
    std::vector<std::string> out;
    for (const std::string& line : mods_test::lines_of(printed)) {
        char a[64] = {};
        char b[64] = {};
        if (std::sscanf(line.c_str(), "[mods] Duplicate mod id '%63[^']'", a) == 1)
            out.push_back(std::string("dup ") + a);
        else if (std::sscanf(line.c_str(), "[mods] %63s depends on missing mod '%63[^']'", a, b) == 2)
            out.push_back(std::string("missing ") + a + " " + b);
        else if (std::sscanf(line.c_str(), "[mods] %63s depends on disabled mod '%63[^']'", a, b) == 2)
            out.push_back(std::string("disabled ") + a + " " + b);
        else if (std::sscanf(line.c_str(), "[mods] Dependency cycle involving '%63[^']'", a) == 1)
            out.push_back(std::string("cycle ") + a);
        else
            out.push_back("unknown " + line);
    }
    return out;
}

std::vector<OrderMod> random_mods(std::mt19937& rng, bool plain)
{
    const std::size_t count = 1 + rng() % 9;
    std::vector<OrderMod> mods(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Plain graphs: distinct ids, all enabled, no missing ids and no self-loops.
        mods[i].id = plain ? "m" + std::to_string(i) : "m" + std::to_string(rng() % (count + 1));
        mods[i].enabled = plain || rng() % 5 != 0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t deps = rng() % 3;
        for (std::size_t k = 0; k < deps; ++k) {
            std::size_t target = rng() % (count + (plain ? 0 : 2));
            if (plain && target == i)
                continue;
            mods[i].deps.push_back(target < count ? mods[target].id : "gone" + std::to_string(target));
        }
    }
    return mods;
}

TEST(ResolveModOrder, RandomListsMatchTheModel)
{
    std::mt19937 rng(1520);
    std::vector<std::vector<OrderMod>> lists;
    std::string input;
    for (int n = 0; n < 400; ++n) {
        lists.push_back(random_mods(rng, false));
        input += order_line(lists.back()) + "\n";
    }
    qt_test::TempDir dir;
    qt_test::write_file(dir / "order.txt", input);
    const std::vector<std::string> want =
        mods_test::lines_of(mods_test::run_model("order", dir / "order.txt"));
    ASSERT_EQ(want.size(), lists.size());
    for (std::size_t n = 0; n < lists.size(); ++n) {
        std::vector<ModInfo> mods = order_mods(lists[n]);
        testing::internal::CaptureStdout();
        const std::vector<ModInfo> order = resolve_mod_order(mods);
        const std::string printed = testing::internal::GetCapturedStdout();
        const nlohmann::json model = nlohmann::json::parse(want[n]);
        EXPECT_EQ(ids_of(order), model["order"].get<std::vector<std::string>>()) << order_line(lists[n]);
        EXPECT_EQ(short_lines(printed), model["lines"].get<std::vector<std::string>>())
            << order_line(lists[n]);
    }
}

// Whether a plain graph has a cycle, as tsort sees it: exactly when some mod is left out.
TEST(ResolveModOrder, CyclesAsTsortFindsThem)
{
    std::mt19937 rng(15200);
    qt_test::TempDir dir;
    int cyclic = 0;
    for (int n = 0; n < 150; ++n) {
        const std::vector<OrderMod> list = random_mods(rng, true);
        std::string pairs;
        for (const OrderMod& mod : list) {
            pairs += mod.id + " " + mod.id + "\n";
            for (const std::string& dep : mod.deps)
                pairs += dep + " " + mod.id + "\n";
        }
        qt_test::write_file(dir / "pairs.txt", pairs);
        const int status = std::system(
            ("tsort " + mods_test::shell_quote((dir / "pairs.txt").string()) + " > /dev/null 2>&1").c_str());
        const bool tsort_loop = status != 0;
        std::vector<ModInfo> mods = order_mods(list);
        testing::internal::CaptureStdout();
        const std::vector<ModInfo> order = resolve_mod_order(mods);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(order.size() < list.size(), tsort_loop) << pairs;
        EXPECT_EQ(printed.find("Dependency cycle") != std::string::npos, tsort_loop) << pairs;
        cyclic += tsort_loop ? 1 : 0;
    }
    // Both kinds of graph occur.
    EXPECT_GT(cyclic, 10);
    EXPECT_LT(cyclic, 140);
}

} // namespace
