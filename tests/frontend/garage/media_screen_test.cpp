/*
 * Checks the media player screen through MediaRig: the catalogue of heard songs, the playlist
 * choice, the random order, the trip to rename a playlist and the panel's sprites. The screen
 * edits a working copy of the music settings, and media_leave writes it to the world, so tests of
 * stored results call that after their last update. Tests that need other world data set it before
 * the first step, because the first update picks it up.
 */
#include "frontend/garage/media_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/garage/media_rig.h"
#include "support/test_support.h"
#include "ui/layouts/layout_file.h"

namespace {

using media_test::MediaRig;

// Asks the Python model for the page count of each song total from 0 to last. A pipe that can't be
// opened, or output that stops being numbers, gives a short list, which the caller has to catch by
// its size.
std::vector<long long> media_model_pages(std::int32_t last)
{
    const std::string input = qt_test::process_temp_file("catalogue_pages_in.txt");
    {
        // The inner scope closes the stream, so the numbers are written out before the command
        // reads the file.
        std::ofstream out(input);
        for (std::int32_t n = 0; n <= last; ++n)
            out << n << '\n';
    }
    const std::string command =
        std::string(QT_PC_CONFIG_PYTHON) + " " + QT_CATALOGUE_PAGES_MODEL + " < " + input;
    std::vector<long long> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    long long v = 0;
    while (std::fscanf(pipe, "%lld", &v) == 1)
        out.push_back(v);
    pclose(pipe);
    return out;
}

TEST(MediaCatalogue, PagesAgainstTheModel)
{
    const std::vector<long long> expected = media_model_pages(MediaScreen::kCatalogue);
    ASSERT_EQ(expected.size(), std::size_t(MediaScreen::kCatalogue + 1));
    for (std::int32_t n = 0; n <= MediaScreen::kCatalogue; ++n)
        EXPECT_EQ(media_catalogue_pages(n), expected[std::size_t(n)]) << n;
}

TEST(MediaCatalogue, TheOwnedSongsInTableOrder)
{
    struct Case {
        std::int32_t owned;
        std::int32_t pages;
    };
    // The counts fit fifteen songs to a page, rounded up, with one page even for none: 15 fill
    // one, 16 need a second, and 81 take five full pages and one of six.
    for (const Case c : {Case{0, 1}, Case{15, 1}, Case{16, 2}, Case{81, 6}}) {
        MediaRig rig(c.owned);
        rig.step();
        EXPECT_EQ(rig.s().owned_count, c.owned);
        EXPECT_EQ(rig.s().pages, c.pages) << c.owned;
        for (std::int32_t i = 0; i < MediaScreen::kCatalogue; ++i)
            EXPECT_EQ(rig.s().catalogue[std::size_t(i)], i < c.owned ? i : -1);
    }
}

TEST(MediaCatalogue, StatesPastTheCatalogueDoNotCount)
{
    MediaRig rig(3);
    // Set entries beyond the catalogue must not count, so the total is the rig's three plus song
    // 40, which follows them at index 3.
    for (std::size_t i = 100; i < 192; ++i)
        rig.world->story.songs[i] = 1;
    rig.world->story.songs[40] = 1;
    rig.step();
    EXPECT_EQ(rig.s().owned_count, 4);
    EXPECT_EQ(rig.s().pages, 1);
    EXPECT_EQ(rig.s().catalogue[3], 40);
}

TEST(MediaCommit, NothingIsWrittenByAScreenThatNeverRan)
{
    MediaRig rig;
    rig.world->story.songs[30] = 1;
    // 7 is a marker: a resolve would turn it into -1, so finding it again shows that media_leave
    // skipped that work. No update has run and there is no working copy to write, yet the clear
    // colour is still set.
    rig.front_end.jukebox.current_slot = 7;
    const MusicState before = rig.world->profile.music;
    rig.ui.clear_colour = 0;
    media_leave(rig.front_end, rig.ui);
    EXPECT_EQ(rig.world->story.songs[30], 1);
    EXPECT_EQ(rig.front_end.jukebox.current_slot, 7) << "no resolve";
    EXPECT_TRUE(rig.world->profile.music == before);
    EXPECT_EQ(rig.ui.clear_colour, 0xFF000000u);
}

TEST(MediaCommit, TheExitWritesTheWorkingCopyBack)
{
    MediaRig rig;
    MusicState& music = rig.world->profile.music;
    // The -1 in the middle ends the list: 7 and 8 behind it are not counted, and the write-back
    // leaves them out.
    music.playlists[1] = {4, 5, -1, 7, 8, -1, -1, -1, -1, -1, -1, -1};
    music.selected = 1;
    rig.world->story.songs[3] = 1;
    // Entries 150 and 209 lie past the catalogue, yet a 1 there turns into 2 on leaving just as it
    // does for song 3, while a 0 stays 0.
    rig.world->story.songs[150] = 1;
    rig.world->story.songs[209] = 1;
    rig.front_end.jukebox.current_slot = 7;
    rig.step();
    EXPECT_EQ(rig.s().counts[1], 2) << "the songs before the first -1";
    rig.to_menu();
    // Back on the menu only moves the cursor to the exit item; an accept there starts the fade.
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().menu_cursor, MediaScreen::kExitItem);
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().step, kMediaFadeOut);
    rig.run_until(kMediaDone);
    EXPECT_EQ(rig.front_end.exit_index, 0);
    media_leave(rig.front_end, rig.ui);
    EXPECT_EQ(music.selected, 1);
    EXPECT_EQ(music.playlists[1],
              (std::array<std::int32_t, 12>{4, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    for (const std::size_t i : {3u, 150u, 209u})
        EXPECT_EQ(rig.world->story.songs[i], 2) << i;
    EXPECT_EQ(rig.world->story.songs[0], 2);
    EXPECT_EQ(rig.world->story.songs[50], 0);
    EXPECT_EQ(rig.front_end.jukebox.current_slot, -1) << "resolved";
    // Playlist 1 begins with song 4, whose track in the rig is 100 + 4.
    EXPECT_EQ(rig.front_end.jukebox.slot_wave[0], 104);
}

TEST(MediaChoose, TwoAcceptsAndBackBetween)
{
    MediaRig rig;
    rig.open_item(0);
    EXPECT_EQ(rig.s().step, kMediaToChoose);
    rig.run_until(kMediaChoose);
    EXPECT_EQ(rig.step(kPadDown), (std::vector<int>{3}));
    EXPECT_EQ(rig.s().shown, 1);
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().confirm, 1);
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{8}));
    EXPECT_EQ(rig.s().confirm, 0);
    EXPECT_EQ(rig.s().step, kMediaChoose) << "back only withdrew the question";
    EXPECT_EQ(rig.s().current, 0);
    // The withdrawn question starts over, so two accepts are needed again, and current moves from
    // 0 to 1 on the second.
    rig.step(kPadA);
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().confirm, 2);
    EXPECT_EQ(rig.s().current, 1);
    EXPECT_EQ(rig.s().step, kMediaFromChoose);
    rig.run_until(kMediaMenu);
    EXPECT_EQ(rig.s().confirm, 0);
}

TEST(MediaChoose, BackRestoresThePlaylistShown)
{
    MediaRig rig;
    rig.open_item(0);
    rig.run_until(kMediaChoose);
    rig.step(kPadDown);
    rig.step(kPadDown);
    EXPECT_EQ(rig.s().shown, 2);
    // With no question open, back leaves the step at once, and shown returns to 0, the playlist
    // still current.
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{8}));
    EXPECT_EQ(rig.s().shown, 0);
    EXPECT_EQ(rig.s().step, kMediaFromChoose);
}

TEST(MediaRandom, ItsOwnStepSetsTheOrder)
{
    MediaRig rig;
    rig.open_item(2);
    EXPECT_EQ(rig.s().step, kMediaRandom);
    // choosing_random opens at 1 while the stored order is 0, so it is not a plain copy of random.
    EXPECT_EQ(rig.s().choosing_random, 1);
    EXPECT_EQ(rig.step(kPadRight), (std::vector<int>{4}));
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().random, 1);
    EXPECT_EQ(rig.s().step, kMediaMenu);
    rig.step(kPadA);
    rig.step(kPadRight);
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{8}));
    EXPECT_EQ(rig.s().random, 1) << "back keeps the order";
}

TEST(MediaRename, TheTripToTheNameEntryCommitsAndComesBackOnRename)
{
    MediaRig rig;
    rig.world->story.songs[5] = 1;
    rig.open_item(0);
    rig.run_until(kMediaChoose);
    rig.step(kPadDown);
    rig.step(kPadDown);
    rig.step(kPadA);
    rig.step(kPadA); // playlist 2 plays
    rig.run_until(kMediaMenu);
    rig.menu_to(3);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kMediaRename);
    rig.step();
    EXPECT_EQ(rig.front_end.exit_index, 1);
    EXPECT_TRUE(rig.front_end.media_parked_set);
    EXPECT_EQ(rig.front_end.name_target_kind, 3);
    // The name entry gets the profile's own nine codes of playlist 2, not a copy, so what is
    // entered there lands in the profile directly.
    EXPECT_EQ(rig.front_end.name_target.data(), rig.world->profile.music.names[2].data());
    EXPECT_EQ(rig.front_end.name_target.size(), 9u);
    rig.front_end.jukebox.current_slot = 7;
    // Leaving for the name entry commits as the normal exit does: the playlist is resolved, song
    // state 1 becomes 2 and the selection is stored.
    media_leave(rig.front_end, rig.ui);
    EXPECT_EQ(rig.front_end.jukebox.current_slot, -1) << "resolved";
    EXPECT_EQ(rig.world->story.songs[5], 2);
    EXPECT_EQ(rig.world->profile.music.selected, 2);

    rig.world->profile.music.names[2][0] = 7;
    // The old screen is gone after this, so the cursor on the rename item comes from the record
    // parked in front_end. The first update uses that record up.
    rig.enter(media_test::kNameEntry);
    rig.step();
    EXPECT_FALSE(rig.front_end.media_parked_set);
    EXPECT_EQ(rig.s().step, kMediaFadeIn);
    EXPECT_EQ(rig.s().menu_cursor, MediaScreen::kRenameItem);
    EXPECT_EQ(rig.s().shown, 2);
    EXPECT_EQ(rig.s().current, 2);
    EXPECT_EQ(rig.s().entered_from, media_test::kNameEntry);
    EXPECT_EQ(rig.s().panel_intro, 0);
    rig.to_menu();
    EXPECT_EQ(rig.s().menu_cursor, MediaScreen::kRenameItem);
}

TEST(MediaRename, WithoutAParkedRecordTheNameEntryStartsAfresh)
{
    MediaRig rig;
    rig.enter(media_test::kNameEntry);
    rig.step();
    EXPECT_EQ(rig.s().menu_cursor, 0);
    EXPECT_EQ(rig.s().owned_count, 20);
}

TEST(MediaNames, BlankNamesShowTheDefaultLabel)
{
    struct Case {
        std::vector<std::int16_t> name;
        bool blank;
    };
    // A name is blank when its first eight codes hold nothing but 0x3000 before the first -1. The
    // ninth code is ignored, so eight times 0x3000 and a 5 is blank, while a leading 0 counts as a
    // letter.
    const Case cases[] = {
        {{-1, -1, -1, -1, -1, -1, -1, -1, -1}, true},
        {{0x3000, 0x3000, -1, -1, -1, -1, -1, -1, -1}, true},
        {{0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3000}, true},
        {{0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 5}, true},
        {{0x3000, 12, -1, -1, -1, -1, -1, -1, -1}, false},
        {{0, -1, -1, -1, -1, -1, -1, -1, -1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(media_name_blank(c.name), c.blank) << c.name[0] << " " << c.name[1];
}

TEST(MediaNames, ThePanelDrawsTheLabelOfABlankName)
{
    for (const bool blank : {true, false}) {
        MediaRig rig;
        LayoutTable place;
        place.name = "media_playlist_panel_sprites";
        place.layout = "SpriteSlot";
        LayoutSprite row;
        row.sprite = 50;
        row.x = 300.0f;
        row.y = 100.0f;
        row.blend = 258;
        row.color = 0xFFFFFFFFu;
        row.z = 1.0f;
        place.sprites = {row};
        LayoutTable labels;
        labels.name = "media_playlist_label_sprites";
        labels.layout = "Int";
        // One label for each of the eight playlists; playlist 0 is shown, so the test looks for
        // 60.
        labels.values = {60, 61, 62, 63, 64, 65, 66, 67};
        rig.ui.layouts["media_playlist"] = {place, labels};
        auto& name = rig.world->profile.music.names[0];
        name.fill(-1);
        name[0] = 0x3000;
        if (!blank)
            name[1] = 3;
        rig.to_menu();
        rig.step();
        EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 60).size(), blank ? 1u : 0u) << blank;
        EXPECT_TRUE(ui_test::seen_sprites_of(rig.ui, 50).empty()) << "the picture replaces the row's own";
    }
}

TEST(MediaPanel, TheSlotFramesOpenOutToTheirPlacesAndTheSongsAppear)
{
    MediaRig rig;
    rig.world->profile.music.playlists[0] = {7, 9, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    rig.to_menu();
    for (int i = 0; i < 150; ++i)
        rig.step();
    const std::vector<ui_test::SeenSprite> frames = ui_test::seen_sprites_of(rig.ui, 1692);
    ASSERT_EQ(frames.size(), 12u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Twelve frames stand 45 apart around 295.5, the first at 48 and the last at 543. Their
        // blends mirror around the middle, rising from 256 to 261 and falling back to 256.
        EXPECT_FLOAT_EQ(frames[i].x, 295.5f + (float(i) - 5.5f) * 45.0f) << i;
        EXPECT_FLOAT_EQ(frames[i].y, 125.0f);
        EXPECT_EQ(frames[i].blend, i < 6 ? 256 + std::int32_t(i) : 267 - std::int32_t(i));
    }
}

} // namespace
