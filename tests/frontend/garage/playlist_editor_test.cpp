/*
 * Drives the playlist editor of the media screen through MediaRig and checks, after single
 * updates, both the numbers that step returns and the state the screen is left in. Most tests
 * begin with to_catalogue, which brings the rig to the song catalogue; the test of the opening
 * delay walks there by hand so that it can count the updates. An empty result from step stands for
 * input that had no effect. Cursor, page and list carry over from one step to the next, so the
 * presses in a test build on each other and their order matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontend/garage/media_rig.h"
#include "frontend/garage/media_screen.h"
#include "frontend/menu_music_audio.h"

namespace {

using media_test::MediaRig;

// Song count of the playlist that `shown` points at. The tests that read playlists[0] directly
// rely on that being list 0.
std::int32_t edited_count(MediaRig& rig)
{
    return rig.s().counts[std::size_t(rig.s().shown)];
}

TEST(PlaylistEditor, AcceptAppendsUpToTwelveAndTheThirteenthIsSilent)
{
    MediaRig rig;
    rig.to_catalogue();
    ASSERT_EQ(rig.s().step, kMediaCatalogue);
    // The cursor stays on the first cell, so all twelve presses append song 0.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5})) << i;
    EXPECT_EQ(edited_count(rig), 12);
    EXPECT_EQ(rig.step(kPadA), std::vector<int>{});
    EXPECT_EQ(edited_count(rig), 12);
    // Walks the whole array, so a slot still holding the empty value -1 would fail here.
    for (const std::int32_t song : rig.s().playlists[0])
        EXPECT_EQ(song, 0) << "the same song twice fills two slots";
}

TEST(PlaylistEditor, XRemovesTheLastSongAndNothingFromAnEmptyList)
{
    MediaRig rig;
    rig.to_catalogue();
    // Removal from an empty list must not take the count below zero.
    EXPECT_EQ(rig.step(kPadX), std::vector<int>{});
    EXPECT_EQ(edited_count(rig), 0);
    rig.step(kPadA);
    rig.step(kPadRight);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().playlists[0][1], 1);
    EXPECT_EQ(rig.step(kPadX), (std::vector<int>{8}));
    EXPECT_EQ(edited_count(rig), 1);
    // The freed slot goes back to -1; lowering the count alone would not be enough.
    EXPECT_EQ(rig.s().playlists[0][1], -1);
    EXPECT_EQ(rig.s().playlists[0][0], 0);
}

TEST(PlaylistEditor, BackJumpsToTheDoneRowAndAcceptThereReturns)
{
    MediaRig rig;
    rig.to_catalogue();
    rig.step(kPadRight);
    // Back does not leave the catalogue. It moves the cursor to the done row, where there is no
    // song, and from there only accept gets out: a second back and X return nothing.
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().row, MediaScreen::kDoneRow);
    EXPECT_EQ(media_cursor_song(rig.s()), -1);
    EXPECT_EQ(rig.step(kPadB), std::vector<int>{});
    EXPECT_EQ(rig.step(kPadX), std::vector<int>{});
    EXPECT_EQ(rig.s().step, kMediaCatalogue);
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().step, kMediaEditSelect);
    EXPECT_EQ(rig.s().help_shown, 1);
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{8}));
    EXPECT_EQ(rig.s().step, kMediaFromEdit);
    // Back from the select step passes through kMediaFromEdit, so the menu is reached only after
    // further updates.
    rig.run_until(kMediaMenu);
    EXPECT_EQ(rig.s().step, kMediaMenu);
}

TEST(PlaylistEditor, OnePageIgnoresThePageInputs)
{
    // A page is 3 rows of 5 cells, so 15 songs fill exactly one.
    MediaRig rig(15);
    rig.to_catalogue();
    EXPECT_EQ(rig.s().pages, 1);
    EXPECT_EQ(rig.step(kPadRightTrigger), std::vector<int>{});
    EXPECT_EQ(rig.step(kPadLeftTrigger), std::vector<int>{});
    rig.ui.pointer.wheel = -1;
    EXPECT_EQ(rig.step(), std::vector<int>{});
    rig.click(60.0f, 252.0f);
    // The click is handled by this update. It must neither turn the page nor count as an accept on
    // a cell.
    EXPECT_EQ(rig.step(), std::vector<int>{});
    EXPECT_EQ(rig.s().page, 0);
    EXPECT_EQ(edited_count(rig), 0) << "the arrow click added nothing";
    EXPECT_EQ(rig.step(kPadLeft), (std::vector<int>{3}));
    EXPECT_EQ(rig.s().column, 4);
    EXPECT_EQ(rig.s().page, 0);
    EXPECT_EQ(rig.s().left_light, 0);
}

TEST(PlaylistEditor, TwoPagesTurnByTriggerWheelArrowAndWrap)
{
    // One song more than a page holds: page 1 has song 15 in its first cell and nothing after it.
    MediaRig rig(16);
    rig.to_catalogue();
    EXPECT_EQ(rig.s().pages, 2);
    EXPECT_EQ(rig.step(kPadRightTrigger), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().page, 1);
    EXPECT_EQ(rig.s().right_light, 15);
    EXPECT_EQ(media_cursor_song(rig.s()), 15);
    rig.ui.pointer.wheel = 1;
    EXPECT_EQ(rig.step(), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().page, 0);
    rig.click(335.0f, 255.0f);
    EXPECT_EQ(rig.step(), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().page, 1);
    rig.step(kPadRight);
    // The second cell of page 1 would be entry 16, but the songs end at 15, so there is nothing to
    // add.
    EXPECT_EQ(media_cursor_song(rig.s()), -1) << "past the owned songs";
    EXPECT_EQ(rig.step(kPadA), std::vector<int>{});
    rig.step(kPadLeft);
    // The first left went from column 1 to 0; this one wraps to column 4 of page 0. It returns the
    // 3 of a cursor move, not the 4 of a page turn.
    EXPECT_EQ(rig.step(kPadLeft), (std::vector<int>{3}));
    EXPECT_EQ(rig.s().column, 4);
    EXPECT_EQ(rig.s().page, 0) << "a column wrap turns the page";
    EXPECT_EQ(rig.s().left_light, 15);
}

TEST(PlaylistEditor, InputWaitsForTheCatalogueToOpen)
{
    struct Case {
        std::int32_t cadence;
        std::int32_t opened;
    };
    for (const Case c : {Case{60, 69}, Case{30, 34}}) {
        MediaRig rig(20, c.cadence);
        rig.open_item(1);
        rig.run_until(kMediaEditSelect);
        rig.step(kPadA);
        ASSERT_EQ(rig.s().step, kMediaCatalogue);
        // Accept is pressed on each update. At cadence 60 the first 68 presses are dropped and the
        // 69th adds a song; at 30 it is 33 dropped and the 34th.
        for (std::int32_t i = 1; i < c.opened; ++i)
            EXPECT_EQ(rig.step(kPadA), std::vector<int>{}) << c.cadence << " update " << i;
        EXPECT_EQ(edited_count(rig), 0);
        EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5})) << c.cadence;
        EXPECT_EQ(edited_count(rig), 1);
    }
}

TEST(PlaylistEditor, PreviewAndItsLockout)
{
    // Declared before the rig, so it is destroyed after it and the audio pointer stays valid
    // throughout.
    frontend_test::MenuMusicAudio music;
    MediaRig rig;
    rig.ui.audio = &music.audio();
    rig.to_catalogue();
    EXPECT_EQ(music.track(), 15);
    rig.step(kPadRight);
    rig.step(kPadRight);
    rig.step(kPadY);
    // Two moves right put the cursor on song 2, whose preview is track 102; leaving the preview
    // brings back track 15.
    EXPECT_EQ(music.track(), 102);
    EXPECT_TRUE(music.looped());
    EXPECT_EQ(rig.s().step, kMediaPreview);
    EXPECT_EQ(rig.s().help_shown, 1);
    // Back is ignored for five updates after the preview starts and works on the sixth.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rig.step(kPadB), std::vector<int>{});
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{8}));
    EXPECT_EQ(rig.s().step, kMediaCatalogue);
    EXPECT_EQ(rig.s().help_shown, 0);
    EXPECT_EQ(music.track(), 15);
    EXPECT_TRUE(music.looped());
    rig.ui.audio = nullptr;
}

TEST(PlaylistEditor, NewSongsCarryTheMarkAndEveryPageStaysInTheCatalogue)
{
    MediaRig rig(81);
    // Entries 100 to 191 must not raise owned_count above 81.
    for (std::size_t i = 100; i < 192; ++i)
        rig.world->story.songs[i] = 1;
    rig.world->story.songs[2] = 1;
    LayoutTable marks;
    marks.name = "media_sprites_4";
    marks.layout = "SpriteSlot";
    marks.sprites.resize(6);
    // Row 5 alone gets a texture, so a search for sprite 70 finds just what is drawn from that
    // row.
    marks.sprites[5].sprite = 70;
    marks.sprites[5].z = 1.0f;
    rig.ui.layouts["media_playlist"] = {marks};
    rig.to_catalogue();
    ASSERT_EQ(rig.s().owned_count, 81);
    ASSERT_EQ(rig.s().pages, 6);
    for (int i = 0; i < 30; ++i)
        rig.step();
    const std::vector<ui_test::SeenSprite> seen = ui_test::seen_sprites_of(rig.ui, 70);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0].x, 94.0f) << "the third cell";
    for (std::int32_t page = 0; page < 6; ++page) {
        for (std::int32_t row = 0; row < 3; ++row) {
            for (std::int32_t column = 0; column < 5; ++column) {
                // Page 5 starts at entry 75, so its first six cells hold songs 75 to 80 and the
                // other nine read -1.
                const std::int32_t entry = 15 * page + 5 * row + column;
                EXPECT_EQ(media_cursor_song(rig.s()), entry <= 80 ? entry : -1) << entry;
                if (column < 4)
                    rig.step(kPadRight);
            }
            // Four moves undo the four to the right. A fifth would wrap and turn the page.
            for (int i = 0; i < 4; ++i)
                rig.step(kPadLeft);
            rig.step(kPadDown);
        }
        EXPECT_EQ(rig.s().row, MediaScreen::kDoneRow);
        EXPECT_EQ(rig.s().page, page) << "no wrap on the way";
        rig.step(kPadDown);
        EXPECT_EQ(rig.s().row, 0) << "the rows wrap past the done button";
        EXPECT_EQ(rig.step(kPadRightTrigger), (std::vector<int>{4}));
        EXPECT_EQ(rig.s().page, (page + 1) % 6);
    }
}

} // namespace
