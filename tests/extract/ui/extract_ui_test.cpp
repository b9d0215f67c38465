/*
 * Runs the whole ui family over a made-up disc and checks what it leaves on disk, in the manifest
 * and on its output. The family works in a fixed order: layouts, timelines, sprite pictures and
 * last the index. The failure tests stop it at different points of that order and check that later
 * results are absent. Each test prepares its disc before opening it, and the last one runs the
 * family on a second thread so that it can be cancelled midway.
 */
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "capped_child.h"
#include "extract/families.h"
#include "extract/ui/layout_catalogue.h"
#include "game_tables_fixture.h"
#include "support/test_support.h"
#include "ui_family_disc.h"

namespace {

using uifamily_test::UiDisc;

// Counted from the catalogue, so the expected output line follows the catalogue when rows are
// placed or removed.
std::size_t placed_tables()
{
    std::size_t placed = 0;
    for (const extract::LayoutCatalogueRow& row : extract::layout_catalogue())
        placed += extract::layout_row_placed(row) ? 1 : 0;
    return placed;
}

} // namespace

// The whole family on an empty executable: the 40 screen files, both timelines and the
// index, in that order in the manifest and on standard output.
TEST(ExtractUi, LayoutsTimelinesThenImages)
{
    UiDisc u;
    u.open();
    FamilyManifest manifest;
    const auto result =
        uifamily_test::ui_run([&] { return extract::extract_ui(u.disc, u.context, manifest); });
    ASSERT_TRUE(result.result) << result.err;
    const std::filesystem::path ui = u.dir / "data/ui";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ui / "layouts"))
        files += entry.path().extension() == ".sexp" ? 1 : 0;
    EXPECT_EQ(files, 40u);
    EXPECT_TRUE(std::filesystem::exists(ui / "layouts/spec_gantrek.sexp"));
    EXPECT_TRUE(std::filesystem::exists(ui / "layouts/keep_sv.sexp"));
    EXPECT_FALSE(std::filesystem::exists(ui / "layouts/message_box.sexp"));
    EXPECT_TRUE(std::filesystem::exists(ui / "images.sexp"));
    // Entries 0 to 39 are the screen files, 40 and 41 the timelines and 42 the index, which the
    // checks below rely on.
    ASSERT_EQ(manifest.entries.size(), 40u + 2u + 1u);
    EXPECT_TRUE(
        manifest.entries[0].starts_with("(ui-layouts (screen adjust) (file \"ui/layouts/adjust.sexp\")"));
    EXPECT_TRUE(manifest.entries[40].starts_with("(ui-timeline "));
    // The disc has no texture assets, so all 3763 registry rows stay unresolved and no sprite is
    // cut.
    EXPECT_EQ(manifest.entries[42], "(ui-images (index \"ui/images.sexp\") (sprites 0) (unresolved 3763))");
    EXPECT_TRUE(result.out.starts_with("ui: " + std::to_string(placed_tables()) +
                                       " layout tables in 40 screen files\n"))
        << result.out;
    EXPECT_TRUE(
        result.out.ends_with("ui: 0 sprite images from 0 texture sets, 3763 registry rows unresolved\n"));
}

// A layout file that fails stops the family before the timelines and the pictures.
TEST(ExtractUi, FailedLayoutStopsTheRest)
{
    UiDisc u;
    u.open();
    // A folder in the file's place makes the write fail whatever rights the user has, which taking
    // away write permission would not do for root.
    std::filesystem::create_directories(u.dir / "data/ui/layouts/attract.sexp");
    FamilyManifest manifest;
    const auto result =
        uifamily_test::ui_run([&] { return extract::extract_ui(u.disc, u.context, manifest); });
    EXPECT_FALSE(result.result);
    EXPECT_TRUE(result.err.starts_with("ui: can't write ")) << result.err;
    // Entries of files written before the failure stay in the manifest.
    EXPECT_EQ(manifest.entries.size(), 3u); // adjust, area_select, assemble
    // is_empty throws on a path that doesn't exist, so this also requires the timelines folder to
    // be there by the time the family stops.
    EXPECT_TRUE(std::filesystem::is_empty(u.dir / "data/ui/timelines"));
    EXPECT_FALSE(std::filesystem::exists(u.dir / "data/ui/images.sexp"));
}

// The index a link to a full device: the family fails with the index's message.
TEST(ExtractUi, UnwritableIndexFails)
{
    UiDisc u;
    u.open();
    std::filesystem::create_directories(u.dir / "data/ui");
    // Opening /dev/full works and writing to it fails for lack of space, so the error shows up
    // only when the bytes are written or flushed.
    std::filesystem::create_symlink("/dev/full", u.dir / "data/ui/images.sexp");
    FamilyManifest manifest;
    const auto result =
        uifamily_test::ui_run([&] { return extract::extract_ui(u.disc, u.context, manifest); });
    EXPECT_FALSE(result.result);
    EXPECT_TRUE(result.err.ends_with("ui: can't write ui/images.sexp\n")) << result.err;
    // 40 layouts and 2 timelines; an index that failed gets no entry.
    EXPECT_EQ(manifest.entries.size(), 42u);
}

// A level meter's frame count of the largest int32: the family ends at once with the
// timeline's message, in bounded time and memory, before the pictures.
TEST(ExtractUi, AHugeTimelineFrameCountEndsTheFamilyWithItsMessage)
{
    UiDisc u;
    // The word at + 0x0C is the frame count and the one at + 0x14 the address of the frames. The
    // address is mapped, so it is the count that can't fit.
    tables_test::poke_i32(u.disc.xbe, 0x404350 + 0x0C, 0x7FFFFFFF);
    tables_test::poke_u32(u.disc.xbe, 0x404350 + 0x14, 0x300000);
    u.open();
    const tables_test::CappedRun run = tables_test::capped_run(
        [&] {
            // The manifest is local to the run; the checks afterwards use what capped_run reports
            // and the files on disk.
            FamilyManifest manifest;
            return extract::extract_ui(u.disc, u.context, manifest);
        },
        std::uint64_t{1} << 30, 60.0);
    ASSERT_TRUE(run.ended) << run.err;
    EXPECT_FALSE(run.result);
    EXPECT_TRUE(
        run.err.ends_with("ui: timeline level_meter_a: frame count 2147483647 doesn't fit the executable at "
                          "0x300000\n"))
        << run.err;
    EXPECT_LT(run.cpu_seconds, 5.0);
    // 1 << 20 KiB is 1 GiB, the same amount as the 1 << 30 bytes above.
    EXPECT_LT(run.grown_kib, 1 << 20);
    EXPECT_FALSE(std::filesystem::exists(u.dir / "data/ui/timelines/level_meter_a.sexp"));
    EXPECT_FALSE(std::filesystem::exists(u.dir / "data/ui/images.sexp"));
}

// A cancel raised while the family cuts its sprites (every registry row one picture) ends it
// well before the last, without the index.
TEST(ExtractUi, CancelWhileCuttingSpritesEndsTheFamilyPromptly)
{
    UiDisc u;
    u.add_asset(3, {10, 1}, uifamily_test::dxt1_set({{4, 4}}, 1), 0);
    // All the rows cut the same 4 x 4 texture in slot 10, which gives the family thousands of
    // small files to write and the cancel time to land among them.
    for (std::int32_t id = 0; id < 3763; ++id)
        u.registry_row(id, 10, 0, 0, 4, 4, 4, 4);
    u.open();
    ExtractProgress progress;
    u.context.progress = &progress;
    FamilyManifest manifest;
    // The loop below polls this flag while the thread runs, so it is atomic. The plain result and
    // end_time are read only after the join.
    std::atomic<bool> ended{false};
    std::chrono::steady_clock::time_point end_time;
    // Starts as true so that the false expected below has to come from the family.
    bool result = true;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::thread family([&] {
        result = extract::extract_ui(u.disc, u.context, manifest);
        end_time = std::chrono::steady_clock::now();
        ended = true;
    });
    const std::filesystem::path images = u.dir / "data/ui/images";
    auto pictures = [&] {
        std::size_t count = 0;
        std::error_code ignored;
        // The images folder may not exist yet and changes while it is walked. With an error code,
        // a failure ends the walk instead of throwing.
        for (auto it = std::filesystem::recursive_directory_iterator(images, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            count += it->path().extension() == ".png" ? 1 : 0;
        return count;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits for the first picture, so the cancel arrives during the cutting and not before it. The
    // deadline and the ended flag keep a broken run from hanging here.
    while (!ended && pictures() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Taken before the cancel is raised, so the measured time covers the whole reaction.
    const auto cancel_time = std::chrono::steady_clock::now();
    progress.cancel = true;
    family.join();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(result);
    EXPECT_LT(std::chrono::duration<double>(end_time - cancel_time).count(), 0.5);
    EXPECT_GT(pictures(), 0u);
    // With the check above, this shows that the family was stopped partway and hadn't simply
    // finished.
    EXPECT_LT(pictures(), 3763u);
    EXPECT_FALSE(std::filesystem::exists(u.dir / "data/ui/images.sexp"));
}
