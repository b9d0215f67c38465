/*
 * Tests the making of a file name from an asset's number and either its container's name or its
 * own path. Both tests fill in one asset of a small disc and call asset_file_name: the first
 * expects a name and an empty error, the second an error and an untouched name.
 */
#include "setup/asset_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The count sets which asset numbers exist, from 0 to count - 1. Containers 3 and 6 hold names
// that must be refused.
GameDisc asset_name_disc(std::size_t count)
{
    GameDisc disc;
    disc.assets.resize(count);
    disc.binlinks[2] = "pqr";
    disc.binlinks[3] = "x/../../outside";
    disc.binlinks[4] = "";
    disc.binlinks[5] = "sub/Name.bin";
    disc.binlinks[6] = std::string("a\0b", 3);
    disc.binlinks[7] = "../up";
    return disc;
}

} // namespace

TEST(AssetFileName, NumberAndContainerOrFileName)
{
    struct Case {
        std::int32_t asset;
        std::string path;
        std::int32_t binlink;
        const char* name;
    };
    // The number is padded to four digits but never cut, so 10000 keeps five. With container -1
    // the name is what follows the path's last backslash, up to its last dot: "a.b.c" gives "a.b"
    // and ".hidden" gives nothing.
    const Case cases[] = {
        {7, "d:\\media\\tex\\abc.xyz", -1, "0007_abc"},
        {12, "d:\\media\\ignored.bin", 2, "0012_pqr"},
        {3, "abc", -1, "0003_abc"},
        {10000, "d:\\abc.xyz", -1, "10000_abc"},
        {5, "d:\\media\\", -1, "0005_"},
        // '/' is no separator, and case stays.
        {5, "d:\\media/Sub\\Dir/ABC.Xyz", -1, "0005_Dir/ABC"},
        {5, "d:\\a.b.c", -1, "0005_a.b"},
        {5, "d:\\noext", -1, "0005_noext"},
        {5, "d:\\.hidden", -1, "0005_"},
        // A container's name is kept whole, dots and all.
        {5, "d:\\x.y", 5, "0005_sub/Name.bin"},
        {5, "d:\\x.y", 4, "0005_"},
        // The number keeps a leading ".." from being a part of its own.
        {5, "d:\\x.y", 7, "0005_../up"},
    };
    for (const Case& c : cases) {
        // One more than the largest number in the table, so that asset 10000 exists.
        GameDisc disc = asset_name_disc(10001);
        disc.assets[static_cast<std::size_t>(c.asset)].path = c.path;
        disc.assets[static_cast<std::size_t>(c.asset)].binlink = c.binlink;
        std::string name;
        std::string error;
        EXPECT_TRUE(asset_file_name(disc, c.asset, name, error)) << c.path << ": " << error;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(error, "") << c.path;
    }
}

TEST(AssetFileName, RefusesANameThatWouldLeaveTheFolder)
{
    struct Case {
        std::int32_t asset;
        std::string path;
        std::int32_t binlink;
        std::string error;
    };
    // A part between slashes may be neither ".." nor empty, which rules out "a//b" and a slash at
    // the end. The zero byte is refused too, and its message needs the length 38 to be compared
    // past that byte.
    const Case cases[] = {
        {1, "d:\\x", 3, "asset 1: \"0001_x/../../outside\" isn't a plain name"},

        {1, "d:\\a/../../b.c", -1, "asset 1: \"0001_a/../../b\" isn't a plain name"},
        {1, "d:\\a//b", -1, "asset 1: \"0001_a//b\" isn't a plain name"},
        {1, "d:\\a/", -1, "asset 1: \"0001_a/\" isn't a plain name"},
        {1, "d:\\x", 6, std::string("asset 1: \"0001_a\0b\" isn't a plain name", 38)},
        {1, "d:\\x", 16, "asset 1: no container 16"},
        {-1, "", -1, "asset -1: no such asset"},
        {4, "", -1, "asset 4: no such asset"},
    };
    for (const Case& c : cases) {
        GameDisc disc = asset_name_disc(4);
        // Assets -1 and 4 lie outside the four on the disc, so there is no entry to fill in for
        // them.
        if (c.asset >= 0 && c.asset < 4) {
            disc.assets[static_cast<std::size_t>(c.asset)].path = c.path;
            disc.assets[static_cast<std::size_t>(c.asset)].binlink = c.binlink;
        }
        // Filled beforehand to show that a failed call leaves the caller's name alone.
        std::string name = "kept";
        std::string error;
        EXPECT_FALSE(asset_file_name(disc, c.asset, name, error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
        EXPECT_EQ(name, "kept") << c.path;
    }
}
