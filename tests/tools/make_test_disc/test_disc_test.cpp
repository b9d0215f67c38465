/*
 * Builds small made-up game discs in memory and checks that the game's own disc reader gets back
 * exactly what was put in. The first test carries one set of assets through finish into a folder,
 * a bare image and a full image, then compares the rows of all three with the assets as they were
 * added. The next two cover the refusals: a disc whose release key isn't known to the reader, and
 * assets or files that TestDisc can't place. A TestDisc takes its assets first and is finished
 * once; after a refused call finish fails too, so each refusal gets a disc of its own. The last
 * test checks how console paths become stored paths.
 */
#include "make_test_disc/test_disc.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "make_test_disc/disc_forms.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/asset_source.h"
#include "setup/game_disc.h"
#include "support/test_support.h"
#include "tools/make_test_disc/disc_tool_fixture.h"

namespace {

// Byte i is i * 7 + salt, cut to eight bits: salt 1 gives 1, 8, 15 and so on. Since 7 is odd, 256
// bytes pass before the sequence repeats, so a read from a wrong offset is very likely to show.
// Each asset below has its own salt, so bytes taken from another asset differ as well. A length of
// 0 gives an empty vector.
std::vector<std::uint8_t> disc_test_bytes(std::size_t n, std::uint8_t salt)
{
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + salt);
    return bytes;
}

// A disc with a few assets of every sort; the rows they got, in order.
std::vector<int> disc_test_assets(TestDisc& disc)
{
    std::vector<int> rows;
    // add_asset takes the next free row and returns it. This asset goes into container 3 with the
    // two values its kind asks for.
    rows.push_back(
        disc.add_asset("fixture", {3, "d:\\media\\tex\\sky.tex", disc_test_bytes(100, 1), 3, {4, 5}}));
    // Shares container 3 with the row before it, which the offset check at the end of the first
    // test relies on. The values take in -1 and the largest 32-bit signed number, to show that
    // both ends survive the round trip.
    rows.push_back(disc.add_asset("fixture", {0, "", disc_test_bytes(33, 2), 3, {-1, 0, 0x7FFFFFFF}}));
    // Container -1 makes this a loose file, stored under its own path instead of inside a
    // container.
    rows.push_back(
        disc.add_asset("fixture", {10, "d:\\media\\nav\\yard.nav", disc_test_bytes(5000, 3), -1, {}}));
    // No bytes at all: the row still counts as used and has to come back with size 0.
    rows.push_back(disc.add_asset("fixture", {5, "d:\\media\\sound\\a.bnk", {}, 15, {1, 2, 3}}));
    // place_asset names its row itself. 1926 is the last of the 1927 rows, so rows 4 to 1925 stay
    // unused between this asset and the others.
    EXPECT_TRUE(disc.place_asset("fixture", 1926, {7, "", disc_test_bytes(1, 4), 0, {}}));
    rows.push_back(1926);
    return rows;
}

TEST(TestDisc, TheThreeFormsOpenWithOneFileSet)
{
    TestDisc disc;
    const std::vector<int> rows = disc_test_assets(disc);
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 1926}));
    // Kept from before finish, so the comparison below is with what was added and not with what
    // was written.
    const std::map<int, TestAsset> assets = disc.assets();
    std::vector<TestDiscFile> files;
    ASSERT_TRUE(disc.finish(files)) << disc.error();
    // The executable, sixteen containers and the one loose file make 18. The containers are all
    // written although the assets use just 0, 3 and 15.
    ASSERT_EQ(files.size(), 18u);
    EXPECT_EQ(files[0].path, "default.xbe");
    EXPECT_EQ(files[1].path, "Media/BinLink/sys.bin");
    EXPECT_EQ(files[17].path, "Media/Nav/yard.nav");

    qt_test::TempDir dir;
    std::string error;
    ASSERT_TRUE(write_game_folder((dir / "game").string(), files, error)) << error;
    ASSERT_TRUE(write_disc_image((dir / "disc.xiso").string(), files, 0, error)) << error;
    // The number is where the partition starts in the image; 0 above makes the bare form.
    ASSERT_TRUE(write_disc_image((dir / "disc-full.iso").string(), files, 0xFD90000, error)) << error;
    // The reader accepts this made-up disc because of the key taken from its executable, so the
    // key object has to exist before check_game_source runs. The next test shows the refusal
    // without it.
    const disc_tool_test::ReleaseKey key(test_disc_release_key(files[0].bytes));
    // The struct reader finds every contained asset inside its container, every loose one in its file.
    int status = 0;
    // The checker's error output is joined to its normal output, so a failed run explains itself
    // in the test message.
    const std::string checked =
        disc_tool_test::command_output(std::string(QT_DISC_PYTHON) + " " + QT_XBE_CHECK + " " +
                                           disc_tool_test::quoted((dir / "game" / "default.xbe").string()) +
                                           " " + disc_tool_test::quoted((dir / "game").string()) + " 2>&1",
                                       status);
    EXPECT_EQ(status, 0) << checked;
    // Five assets were added. The line end in the searched text keeps a count such as 50 from
    // matching.
    EXPECT_NE(checked.find("rows 1927 used 5\n"), std::string::npos) << checked;

    for (const char* form : {"game", "disc.xiso", "disc-full.iso"}) {
        SCOPED_TRACE(form);
        GameDisc game;
        SourceFailure failure = SourceFailure::none;
        // Set beforehand to show that a successful check leaves the message untouched.
        std::string message = "kept";
        ASSERT_TRUE(check_game_source(game, (dir / form).string(), failure, message)) << message;
        EXPECT_EQ(message, "kept");
        EXPECT_EQ(game.binlinks[0], "sys");
        EXPECT_EQ(game.binlinks[15], "misc");
        // Has to stop the test on a mismatch, since the loop below indexes rows up to 1926.
        ASSERT_EQ(game.assets.size(), 1927u);
        for (int row = 0; row < 1927; ++row) {
            const AssetRecord& record = game.assets[row];
            const auto made = assets.find(row);
            if (made == assets.end()) {
                // These checks stop at the first bad row; with 1922 unused rows a general fault
                // would otherwise flood the output.
                ASSERT_EQ(record.kind, kTestDiscUnusedKind) << row;
                ASSERT_EQ(record.size, 0u);
                ASSERT_TRUE(record.path.empty() && record.values.empty());
                continue;
            }
            SCOPED_TRACE(row);
            EXPECT_EQ(record.kind, made->second.kind);
            EXPECT_EQ(record.path, made->second.path);
            EXPECT_EQ(record.values, made->second.values);
            EXPECT_EQ(record.binlink, made->second.binlink);
            EXPECT_EQ(record.size, made->second.bytes.size());
            // A loose file has container -1 and no place inside a container, so alignment is
            // checked for contained assets alone.
            if (record.binlink >= 0) {
                EXPECT_EQ(record.offset % 16, 0u);
            }
            EXPECT_EQ(read_asset_source(game, row), made->second.bytes);
        }
        EXPECT_EQ(list_source_dir(game.source, "media/binlink").size(), 16u);
        // Row 2 is the loose file. Asking for it in capitals shows that lookups ignore letter
        // case.
        EXPECT_EQ(read_source_file(game.source, "MEDIA/NAV/YARD.NAV"), assets.at(2).bytes);
    }
    // Two assets in one container lie one after the other, 16-byte aligned.
    GameDisc game;
    SourceFailure failure = SourceFailure::none;
    std::string message;
    ASSERT_TRUE(check_game_source(game, (dir / "game").string(), failure, message));
    EXPECT_EQ(game.assets[0].offset, 0u);
    // Row 0 takes 100 bytes from offset 0, and the next multiple of 16 is 112.
    EXPECT_EQ(game.assets[1].offset, 112u);
}

TEST(TestDisc, WithoutItsKeyTheCopyIsAnotherGame)
{
    std::vector<TestDiscFile> files;
    std::string error;
    ASSERT_TRUE(build_test_disc(1, files, error)) << error;
    qt_test::TempDir dir;
    ASSERT_TRUE(write_disc_image((dir / "disc.xiso").string(), files, 0, error)) << error;
    GameDisc game;
    SourceFailure failure = SourceFailure::none;
    std::string message;
    // No ReleaseKey has been made in this test, so the reader takes the disc for another game and
    // names the title and id it found on it.
    EXPECT_FALSE(check_game_source(game, (dir / "disc.xiso").string(), failure, message));
    EXPECT_EQ(failure, SourceFailure::other_game);
    EXPECT_EQ(message, "this disc is \"QUARRYTIDE TEST DISC\" (title id 51540001), not Gravel Storm");
    // Another seed's key is another file's.
    std::vector<TestDiscFile> other;
    ASSERT_TRUE(build_test_disc(2, other, error)) << error;
    // This key comes from seed 2's executable while the image holds seed 1's. With a key present
    // that doesn't match, the answer changes from another game to another release.
    const disc_tool_test::ReleaseKey key(test_disc_release_key(other[0].bytes));
    GameDisc again;
    EXPECT_FALSE(check_game_source(again, (dir / "disc.xiso").string(), failure, message));
    EXPECT_EQ(failure, SourceFailure::other_release);
}

// One refused use of a TestDisc. act returns true if its calls were all accepted, so the test
// expects false, and message is the whole error text. act is a plain function pointer, so the
// lambdas can't capture anything.
struct DiscRefusal {
    const char* what;
    bool (*act)(TestDisc&);
    std::string message;
};

TEST(TestDisc, RefusesAssetsAndFilesItCantPlace)
{
    const DiscRefusal cases[] = {
        {"one row twice",
         [](TestDisc& d) {
             // The first call has to succeed for the second to run at all. The expected message
             // proves it did, as it names motion as the late one and models as the owner.
             return d.place_asset("models", 9, {0, "", {}, 0, {}}) &&
                    d.place_asset("motion", 9, {0, "", {}, 0, {}});
         },
         "test disc: motion adds catalogue row 9, which models added already"},
        {"a row past the table",
         [](TestDisc& d) {
             // Rows count from 0, so 1927 is the first one outside.
             return d.place_asset("a", 1927, {0, "", {}, 0, {}});
         },
         "test disc: a's catalogue row 1927 is outside the 1927 rows"},
        {"the unused kind",
         [](TestDisc& d) {
             // add_asset returns a row or -1; the comparison turns that into the bool that act
             // needs.
             return d.add_asset("a", {0x7FFFFFFF, "", {}, 0, {}}) >= 0;
         },
         "test disc: a's catalogue row 0 has the unused rows' kind"},
        {"three values for a texture set",
         [](TestDisc& d) {
             return d.add_asset("a", {3, "", {}, 0, {1, 2, 3}}) >= 0;
         },
         "test disc: a's catalogue row 0 has 3 values, not 2"},
        {"two values for a model set",
         [](TestDisc& d) {
             return d.add_asset("a", {0, "", {}, 0, {1, 2}}) >= 0;
         },
         "test disc: a's catalogue row 0 has 2 values, not 3"},
        {"container 16",
         [](TestDisc& d) {
             // Containers run from 0 to 15, so 16 is the first that doesn't exist.
             return d.add_asset("a", {0, "", {}, 16, {}}) >= 0;
         },
         "test disc: a's catalogue row 0 names container 16"},
        {"a loose file without a path",
         [](TestDisc& d) {
             return d.add_asset("a", {0, "", {}, -1, {}}) >= 0;
         },
         "test disc: a's catalogue row 0 is a loose file without a path"},
        {"one file twice in other cases",
         [](TestDisc& d) { return d.add_file("a", "Media/x.bin", {}) && d.add_file("b", "MEDIA/X.BIN", {}); },
         "test disc: b adds MEDIA/X.BIN, which a added already"},
        {"a container's path", [](TestDisc& d) { return d.add_file("a", "media/binlink/SYS.bin", {}); },
         "test disc: a adds media/binlink/SYS.bin, which the catalogue writes"},
        {"a path with ..", [](TestDisc& d) { return d.add_file("a", "Media/../x", {}); },
         "test disc: a adds a file at \"Media/../x\", which isn't a stored path"},
    };
    for (const DiscRefusal& c : cases) {
        SCOPED_TRACE(c.what);
        TestDisc disc;
        EXPECT_FALSE(c.act(disc));
        EXPECT_EQ(disc.error(), c.message);
        std::vector<TestDiscFile> files;
        // A refusal lasts: the disc can't be finished afterwards, so an ignored return value can't
        // lead to a half-filled disc.
        EXPECT_FALSE(disc.finish(files));
    }
    // Every row taken: the next asset has nowhere to go.
    TestDisc full;
    for (int row = 0; row < 1927; ++row)
        ASSERT_TRUE(full.place_asset("a", row, {0, "", {}, 0, {}}));
    EXPECT_EQ(full.add_asset("b", {0, "", {}, 0, {}}), -1);
    EXPECT_EQ(full.error(), "test disc: b adds an asset, but all 1927 catalogue rows are used");
    // A fixture that strays into the catalogue is refused when it is written.
    TestDisc stray;
    // The address is 8 bytes into row 5 of 24-byte rows: 0x285D58 + 0x78 + 8 = 0x285DD8. The poke
    // itself succeeds because the catalogue is written during finish, which is why the error names
    // the catalogue as the second writer. Row 5 has no asset here, so unused rows are written too.
    ASSERT_TRUE(stray.xbe().poke_u32("fixture", 0x285D58 + 24 * 5 + 8, 1));
    std::vector<TestDiscFile> files;
    EXPECT_FALSE(stray.finish(files));
    EXPECT_EQ(stray.error(), "test disc: catalogue writes 0x285dd8, which fixture wrote already");
}

TEST(TestDisc, StoredPathsTakeMixedCaseFolders)
{
    // The drive prefix goes, backslashes become slashes and a doubled separator counts as one.
    // Known folders take their stored spelling, so MOVIE becomes Movie, while the file name keeps
    // its own case, as a.TEX does.
    const std::pair<const char*, const char*> cases[] = {
        {"d:\\media\\binlink\\sys.bin", "Media/BinLink/sys.bin"},
        {"d:\\media\\tex\\a.TEX", "Media/Tex/a.TEX"},
        {"media\\MOVIE\\intro.sfd", "Media/Movie/intro.sfd"},
        {"d:\\\\media\\\\x", "Media/x"},
        {"top.bin", "top.bin"},
    };
    for (const auto& [xbox, stored] : cases)
        EXPECT_EQ(test_disc_stored_path(xbox), stored) << xbox;
}

} // namespace
