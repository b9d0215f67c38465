/*
 * Checks how an asset's path becomes a short name and how the actor and background lists are built
 * from such names. The first test calls asset_short_name directly on a catalogue of made-up paths.
 * The others call read_script_names, which takes asset numbers from two tables in the disc's
 * executable and turns them into names, once with the tables filled and once with no executable
 * data at all.
 */
#include "extract/scripts/script_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_fixture.h"
#include "setup/game_disc.h"

namespace {

// An asset's number is its position in paths, so the order of the list matters and duplicates
// would keep separate numbers.
GameDisc names_disc(const std::vector<std::string>& paths)
{
    GameDisc disc;
    for (const std::string& path : paths) {
        AssetRecord record;
        record.path = path;
        disc.assets.push_back(record);
    }
    return disc;
}

struct ShortNameCase {
    const char* path;
    const char* name; // "#" for the asset's number
};

TEST(AssetShortName, TableOfNames)
{
    // The rows pin down the order of the steps. Only a backslash ends the directory, and only the
    // last dot starts the extension. One "_tex" is dropped before the prefix is looked at:
    // "sht_tex" becomes "sht", not "tex". The suffix stays if nothing would be left, as with
    // "_tex", but an empty result from any other step falls back to the number.
    const ShortNameCase cases[] = {
        {"d:\\media\\portrait\\talk_yuki_tex.xpr", "yuki"},
        {"_tex", "_tex"},
        {"ab_tex", "ab"},
        {"talk_yuki", "yuki"},
        {"mht_a", "a"},
        {"sht_", "#"},
        {"sht_tex.tex", "sht"},
        {"plain", "plain"},
        {"d:\\a\\b.c.tex", "b.c"},
        {"mhtx", "mhtx"},
        {"shtick_roy", "roy"},
        {"talkroy_x", "talkroy_x"},
        {"mht_roy_tex.tex", "roy"},
        {"talk_a_b", "a_b"},
        {"a/b.tex", "a/b"},
        {"d:\\x\\", "#"},
        {".tex", "#"},
        {"", "#"},
        {"x_tex_tex", "x_tex"},
    };
    std::vector<std::string> paths;
    for (const ShortNameCase& c : cases)
        paths.emplace_back(c.path);
    const GameDisc disc = names_disc(paths);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = cases[i].name;
        EXPECT_EQ(extract::asset_short_name(disc, static_cast<std::int32_t>(i)),
                  name == "#" ? std::to_string(i) : name)
            << cases[i].path;
    }
    const auto count = static_cast<std::int32_t>(paths.size());
    // Numbers outside the catalogue come back as decimal text; count is the first one past the
    // end.
    EXPECT_EQ(extract::asset_short_name(disc, -1), "-1");
    EXPECT_EQ(extract::asset_short_name(disc, count), std::to_string(count));
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value has
    // no direct int literal.
    EXPECT_EQ(extract::asset_short_name(disc, -2147483647 - 1), "-2147483648");
}

TEST(ReadScriptNames, PortraitAndBackgroundTables)
{
    scripts_test::MemoryXbe image;
    image.add_section(".data", 0x1C0000, 0x12000);
    auto put_i32 = [&](std::uint32_t va, std::int32_t v) { image.put_i32(va, v); };
    std::vector<std::string> paths;
    for (int k = 0; k < 28; ++k)
        paths.push_back("d:\\talk\\talk_actor" + std::to_string(k) + "_tex.tex");
    for (int k = 0; k < 6; ++k)
        paths.push_back("d:\\bg\\place" + std::to_string(k) + ".tex");
    // Records are 40 bytes apart and name the assets in reverse, so a reader that ignored the
    // table and counted assets would fail. Record 0 holds 27 and gives "actor27"; the last holds
    // -1.
    for (std::int32_t k = 0; k < 28; ++k)
        put_i32(0x1C42E8 + 40 * static_cast<std::uint32_t>(k), k == 27 ? -1 : 27 - k);
    for (std::int32_t k = 0; k < 6; ++k)
        put_i32(0x1D0DA0 + 8 * static_cast<std::uint32_t>(k), 28 + k);
    put_i32(0x1D0DA0 + 8 * 5, 500); // outside the catalogue
    put_i32(0x1C42E8 + 4, 3);       // the second word of a record is not read
    GameDisc disc = names_disc(paths);
    // This copies the image, so every value has to be poked before this line.
    disc.xbe = image.xbe;
    const extract::ScriptNames names = extract::read_script_names(disc);
    ASSERT_EQ(names.actors.size(), 28u);
    ASSERT_EQ(names.backgrounds.size(), 6u);
    EXPECT_EQ(names.actors[0], "actor27");
    EXPECT_EQ(names.actors[26], "actor1");
    EXPECT_EQ(names.actors[27], "-1");
    EXPECT_EQ(names.backgrounds[0], "place0");
    EXPECT_EQ(names.backgrounds[4], "place4");
    EXPECT_EQ(names.backgrounds[5], "500");
}

TEST(ReadScriptNames, NoTablesNameAssetZero)
{
    // The executable has no sections, so the table words read as 0 and each entry takes the name
    // of asset 0. The lists keep their full lengths of 28 and 6.
    GameDisc disc = names_disc({"d:\\a\\talk_nin.tex"});
    const extract::ScriptNames names = extract::read_script_names(disc);
    EXPECT_EQ(names.actors, std::vector<std::string>(28, "nin"));
    EXPECT_EQ(names.backgrounds, std::vector<std::string>(6, "nin"));
}

} // namespace
