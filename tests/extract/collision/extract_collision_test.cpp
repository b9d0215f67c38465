// The family "collision" on a made-up copy: which assets it writes, its messages, its
// manifest rows, the asked list, the cancel and its write failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asset_disc.h"
#include "collision_fixture.h"
#include "extract/collision/collision_grid_text.h"
#include "extract/families.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using asset_disc_test::AssetDisc;
using asset_disc_test::AssetRun;
using collision_test::GridSpec;

// Assets 0 to 7: a grid, a texture set, a header one byte short, a 32 x 4 x 16 lattice, a
// grid one byte long, a loose grid, an empty grid asset and a grid under a name that would
// leave collision/.
struct CollisionDisc {
    AssetDisc d;

    // The order of these calls gives the assets their numbers, and the messages, manifest rows and
    // file names below count on them. A new asset belongs at the end.
    CollisionDisc()
    {
        d.contained(1, collision_test::small_grid().bytes());
        // The first argument is the asset's kind. This is the one asset that isn't kind 1, and the
        // family passes over it without a message or a progress step.
        d.contained(3, std::vector<std::uint8_t>(64, 3));
        std::vector<std::uint8_t> short_header = GridSpec().bytes();
        short_header.pop_back();
        d.contained(1, short_header);
        GridSpec lattice;
        lattice.lattice[2] = 16;
        d.contained(1, lattice.bytes());
        std::vector<std::uint8_t> long_grid = GridSpec().bytes();
        long_grid.push_back(0);
        d.contained(1, long_grid);
        d.loose(1, "d:\\media\\stage\\b00.col", "media/stage/b00.col", GridSpec().bytes());
        d.contained(1, {});
        // The returned number is used to move this asset to a link entry of its own. Its bytes are
        // a whole grid, so the name is the one reason left to refuse it.
        const int odd = d.contained(1, GridSpec().bytes());
        d.disc.assets[static_cast<std::size_t>(odd)].binlink = 1;
        d.disc.binlinks[1] = "a/../b";
        // Puts the fixture's eleven words where the family looks for them in the executable, 4
        // bytes apart. The written file can then be compared with text made from kSurfaceWords
        // directly.
        for (std::uint32_t k = 0; k < 11; ++k)
            d.xbe_u32(extract::kGridSurfaceBits + 4 * k, collision_test::kSurfaceWords[k]);
        // Comes last, once the assets, the link name and the executable's words are all in place.
        d.open();
    }
};

// For asset 0 with 2 and 1 this gives source "stage+0x0" and file "collision/0000_stage.sexp". The
// label and the stem come from the fixture, so one test also spells out a row by hand.
std::string grid_row(const AssetDisc& d, int asset, int triangles, int floor)
{
    return "(collision-grid (asset " + std::to_string(asset) + ") (source \"" + d.label(asset) +
           "\") (triangles " + std::to_string(triangles) + ") (floor " + std::to_string(floor) +
           ") (file \"collision/" + d.file_stem(asset) + ".sexp\"))";
}

// In asset order. The empty asset 6 gets the same message as a wrong lattice, and asset 7 is
// refused for its name. None of these makes the run fail.
const char* const kRefusals = "collision: asset 2 isn't a 32x4x32 grid\n"
                              "collision: asset 3 isn't a 32x4x32 grid\n"
                              "collision: asset 4 doesn't close at its size\n"
                              "collision: asset 6 isn't a 32x4x32 grid\n"
                              "collision: asset 7: not a plain file name\n";

TEST(ExtractCollision, WritesEachWholeGridAndReportsTheRest)
{
    CollisionDisc c;
    ExtractProgress progress;
    ExtractContext context;
    context.out_dir = c.d.out_dir;
    context.progress = &progress;
    FamilyManifest manifest;
    const AssetRun run =
        asset_disc_test::run_asset_family(extract::extract_collision, c.d, context, manifest);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.out, "collision: 2 grids\n");
    EXPECT_EQ(run.err, kRefusals);
    // Counts the assets of kind 1, written or refused: all eight but the texture set.
    EXPECT_EQ(progress.done, 7);
    EXPECT_EQ(
        manifest.entries,
        (std::vector<std::string>{grid_row(c.d, 0, 2, 1),
                                  "(collision-grid (asset 5) (source \"media/stage/b00.col\") (triangles 0) "
                                  "(floor 0) (file \"collision/0005_b00.sexp\"))"}));
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(c.d.out_dir) / "collision"))
        files.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"0000_stage.sexp", "0005_b00.sexp"}));
    // The file is the grid step's text of the asset's bytes, with the executable's words.
    extract::CollisionGridText expected;
    // Calls the grid step on the same bytes with the number and label the family should have used,
    // so a wrong argument in the family shows up as a difference in the text.
    ASSERT_EQ(extract::collision_grid_text(collision_test::small_grid().bytes(), 0, "stage+0x0",
                                           collision_test::kSurfaceWords, expected),
              extract::GridRefusal::none);
    EXPECT_EQ(qt_test::read_file(fs::path(c.d.out_dir) / "collision/0000_stage.sexp"), expected.text);
    EXPECT_TRUE(qt_test::read_file(fs::path(c.d.out_dir) / "collision/0005_b00.sexp")
                    .starts_with(";; collision grid 5 (media/stage/b00.col), see tools/extract/collision\n"));
}

TEST(ExtractCollision, AskedAssetsCancelAndNoProgressRecord)
{
    struct AskCase {
        const char* name;
        // Asset numbers to extract. An empty list asks for all of them, as the last case shows
        // with its two grids.
        std::vector<std::int32_t> asked;
        bool progress;
        bool cancel;
        const char* out;
        const char* err;
        std::size_t rows;
        // Progress steps expected. Kind-1 assets that weren't asked for, and those left after a
        // cancel, still count, so the total is 7 whenever a record is attached.
        int done;
    };
    const AskCase cases[] = {
        // Asset 1 is a texture set: asked, and ignored without a word.
        {"asked 0 and 1", {0, 1}, true, false, "collision: 1 grids\n", "", 1, 7},
        {"asked 4",
         {4},
         true,
         false,
         "collision: 0 grids\n",
         "collision: asset 4 doesn't close at its size\n",
         0,
         7},
        {"cancelled", {}, true, true, "collision: 0 grids\n", "", 0, 7},
        {"no progress record", {}, false, false, "collision: 2 grids\n", kRefusals, 2, 0},
    };
    for (const AskCase& k : cases) {
        // A new disc for each case, because the check on the collision folder needs an output
        // folder that no earlier case has written to.
        CollisionDisc c;
        ExtractProgress progress;
        // Set before the run starts, so no grid is written and no asset is reported, yet the
        // family still returns true.
        progress.cancel = k.cancel;
        ExtractContext context;
        context.out_dir = c.d.out_dir;
        context.asset_filter = k.asked;
        // Without a record the local one is never connected, and its count stays at 0.
        context.progress = k.progress ? &progress : nullptr;
        FamilyManifest manifest;
        const AssetRun run =
            asset_disc_test::run_asset_family(extract::extract_collision, c.d, context, manifest);
        EXPECT_TRUE(run.result) << k.name;
        EXPECT_EQ(run.out, k.out) << k.name;
        EXPECT_EQ(run.err, k.err) << k.name;
        EXPECT_EQ(manifest.entries.size(), k.rows) << k.name;
        EXPECT_EQ(progress.done, k.done) << k.name;
        // The folder appears with the first grid written: a run that writes none leaves no empty
        // folder behind.
        EXPECT_EQ(fs::exists(fs::path(c.d.out_dir) / "collision"), k.rows > 0) << k.name;
    }
}

TEST(ExtractCollision, AWriteFailureEndsTheFamilyAndKeepsWhatWasWritten)
{
    struct FailCase {
        const char* name;
        const char* blocker; // made under the data folder before the run
        bool folder;         // a folder there, else a regular file
        std::size_t rows;
        const char* err;
    };
    // Where the run stops shows in the messages. In the first case asset 0 fails at once, before
    // asset 2 could be refused. In the second, assets 2 to 4 have been reported when asset 5 can't
    // be written, and assets 6 and 7 are never reached.
    const FailCase cases[] = {
        {"a regular file named collision", "collision", false, 0,
         "collision: can't write collision/0000_stage.sexp\n"},
        {"a folder where the second file goes", "collision/0005_b00.sexp", true, 1,
         "collision: asset 2 isn't a 32x4x32 grid\ncollision: asset 3 isn't a 32x4x32 grid\n"
         "collision: asset 4 doesn't close at its size\ncollision: can't write collision/0005_b00.sexp\n"},
    };
    for (const FailCase& k : cases) {
        CollisionDisc c;
        const fs::path blocker = fs::path(c.d.out_dir) / k.blocker;
        // The folder is made at the path of the file itself, which also makes collision/, so asset
        // 0 can still be written there.
        if (k.folder)
            fs::create_directories(blocker);
        else
            qt_test::write_file(blocker, "x");
        ExtractContext context;
        context.out_dir = c.d.out_dir;
        FamilyManifest manifest;
        const AssetRun run =
            asset_disc_test::run_asset_family(extract::extract_collision, c.d, context, manifest);
        EXPECT_FALSE(run.result) << k.name;
        // The summary line belongs to a run that got to its end: a failed one prints nothing on
        // stdout.
        EXPECT_EQ(run.out, "") << k.name;
        EXPECT_EQ(run.err, k.err) << k.name;
        ASSERT_EQ(manifest.entries.size(), k.rows) << k.name;
        // The row and the file of asset 0 stay as they were: a later failure undoes neither.
        if (k.rows == 1) {
            EXPECT_EQ(manifest.entries[0], grid_row(c.d, 0, 2, 1));
            EXPECT_TRUE(fs::is_regular_file(fs::path(c.d.out_dir) / "collision/0000_stage.sexp"));
        }
    }
}

TEST(ExtractCollision, AnEmptyCatalogueCountsNoGrids)
{
    AssetDisc d;
    d.open();
    ExtractContext context;
    context.out_dir = d.out_dir;
    FamilyManifest manifest;
    const AssetRun run = asset_disc_test::run_asset_family(extract::extract_collision, d, context, manifest);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.out, "collision: 0 grids\n");
    // With nothing to write the run doesn't even create the data folder.
    EXPECT_FALSE(fs::exists(fs::path(d.out_dir)));
}

} // namespace
