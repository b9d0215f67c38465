/*
 * Tests the way from a font folder to text on the screen: choosing a font file, opening it, and
 * keeping rendered texts as textures. The file tests use temporary folders with dummy contents,
 * since the choice depends on names and file types only. The drawing tests need a window, and the
 * cache they measure is shared by the whole process, so they count changes rather than totals.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL3_ttf/SDL_ttf.h>

#include <filesystem>
#include <string>

#include "brindle/video/draw_2d.h"
#include "brindle/video/text_texture_cache.h"
#include "brindle/video/ui_font.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"
#include "support/test_support.h"

namespace {

using testing::HasSubstr;
using TextDrawing = brindle_test::VideoWindowTest;

// One .ttf beats any number of .otf files, and the extension is compared without regard to case.
// The folder named "Sub.ttf" must not be taken for a font.
TEST(UiFontFile, TtfWinsWhateverItsCase)
{
    qt_test::TempDir dir;
    for (const char* name : {"Thin.otf", "Wide.otf", "Main.TTF", "notes.txt"})
        qt_test::write_file(dir / name, "x");
    std::filesystem::create_directories(dir / "Sub.ttf");
    EXPECT_EQ(find_ui_font_file(dir.path()), dir / "Main.TTF");
}

// Only the last extension counts, so "Sub.ttf.txt" is no .ttf and the choice falls to an .otf.
// Directory order is unspecified, so the expected file is found by walking the folder here instead
// of being written down.
TEST(UiFontFile, FirstOtfInDirectoryOrder)
{
    qt_test::TempDir dir;
    for (const char* name : {"Thin.otf", "Wide.OTF", "Sub.ttf.txt"})
        qt_test::write_file(dir / name, "x");
    std::filesystem::path first;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().extension() == ".otf" || entry.path().extension() == ".OTF") {
            first = entry.path();
            break;
        }
    }
    EXPECT_EQ(find_ui_font_file(dir.path()), first);
}

// A link is judged by its own name, as its target "face.bin" has no font extension. The folder and
// the dangling link both end in .ttf and would win over the .otf if they were not skipped. A
// folder that does not exist gives an empty path, not an exception.
TEST(UiFontFile, LinksFollowedFoldersSkipped)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "real" / "face.bin", "x");
    std::filesystem::create_directories(dir / "fonts" / "folder.ttf");
    std::filesystem::create_symlink(dir / "real" / "face.bin", dir / "fonts" / "linked.otf");
    std::filesystem::create_symlink(dir / "real" / "missing", dir / "fonts" / "dangling.ttf");
    EXPECT_EQ(find_ui_font_file(dir / "fonts"), dir / "fonts" / "linked.otf");
    EXPECT_EQ(find_ui_font_file(dir / "none"), std::filesystem::path());
}

// A missing folder and an unreadable font each print a message of their own and leave the font
// null.
TEST(UiFonts, MissingFolderAndBadFile)
{
    qt_test::TempDir dir;
    VideoState video;
    testing::internal::CaptureStderr();
    load_ui_fonts(video, (dir / "none").string());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "No .ttf/.otf found in " + (dir / "none").string() + ". Numeric countdown will be hidden.\n");
    EXPECT_EQ(video.ui_font, nullptr);

    qt_test::write_file(dir / "fonts" / "Broken.ttf", "not a font");
    testing::internal::CaptureStderr();
    load_ui_fonts(video, (dir / "fonts").string());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("TTF_OpenFont failed: "));
    EXPECT_EQ(video.ui_font, nullptr);
    // No window is torn down in this test, so it shuts SDL_ttf down itself if loading the fonts
    // started it.
    if (video.started_ttf)
        TTF_Quit();
}

// The same texts drawn frame after frame are rendered once; a text not drawn for a
// while is let go.
TEST_F(TextDrawing, RenderedTextsAreKept)
{
    ASSERT_TRUE(create_own_window(context));
    if (!has_font)
        GTEST_SKIP() << "no system font to draw with";
    VideoState& video = *context.video();
    TextTextureCache& cache = text_texture_cache();
    // The cache is the process's: let go what earlier tests drew, so it holds this test's only.
    for (std::uint64_t i = 0; i <= TextTextureCache::kKeepFrames; ++i)
        cache.end_frame();
    ASSERT_EQ(cache.size(), 0u);
    // The render count keeps growing for the life of the cache, so the test compares against its
    // value at this point.
    const std::uint64_t before = cache.renders();
    // Three frames of 20 rows make 60 draws, but only the first frame has to render anything.
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 20; ++i)
            draw_text_texture(video.ui_font, video.renderer, "row " + std::to_string(i), 0, i * 20,
                              0xFFFFFFFFu);
        cache.end_frame();
    }
    EXPECT_EQ(cache.renders() - before, 20u);
    // The colour is part of what identifies a kept text: "row 0" in another colour is rendered
    // anew, the 21st render.
    draw_text_texture(video.ui_font, video.renderer, "row 0", 0, 0, 0xFF0000FFu);
    EXPECT_EQ(cache.renders() - before, 21u);
    // Nothing is drawn for an empty text or without a font.
    draw_text_texture(video.ui_font, video.renderer, "", 0, 0, 0xFFFFFFFFu);
    draw_text_texture(nullptr, video.renderer, "row 1", 0, 0, 0xFFFFFFFFu);
    EXPECT_EQ(cache.renders() - before, 21u);

    const std::size_t held = cache.size();
    EXPECT_GE(held, 21u);
    // Drawing "row 5" in each frame keeps it alive while the others go unused for too long. The 19
    // other white rows and the coloured "row 0" are dropped, 20 in all.
    for (std::uint64_t i = 0; i <= TextTextureCache::kKeepFrames; ++i) {
        draw_text_texture(video.ui_font, video.renderer, "row 5", 0, 0, 0xFFFFFFFFu);
        cache.end_frame();
    }
    EXPECT_EQ(cache.size(), held - 20);
    // Destroying the video also releases the last kept text, whose texture belonged to the
    // renderer that is going away.
    destroy_video(context);
    EXPECT_EQ(cache.size(), held - 21);
}

// The drawing font outlives every window, also one that started SDL_ttf itself.
TEST_F(TextDrawing, DrawingFontSurvivesWindows)
{
    ASSERT_TRUE(create_own_window(context));
    draw_text(context.video()->renderer, "before", 0, 0, 0xFFFFFFFFu);
    destroy_video(context);
    ASSERT_TRUE(create_own_window(context));
    // Comes back null when no font is available, in which case the measurement below is left out.
    TTF_Font* font = load_ui_font();
    draw_text(context.video()->renderer, "after", 0, 0, 0xFFFFFFFFu);
    if (font != nullptr) {
        int w = 0, h = 0;
        // Measuring uses the font after the first window has been destroyed, which works only if
        // neither the font nor SDL_ttf was shut down with it.
        EXPECT_TRUE(TTF_GetStringSize(font, "after", 0, &w, &h));
        EXPECT_GT(w, 0);
    }
}

} // namespace
