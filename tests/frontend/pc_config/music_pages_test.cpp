/*
 * Drives the music form through the calls the screen makes: page 8 holds NOW PLAYING, PICK A SONG,
 * MODE and EDIT PLAYLIST, page 9 the playlist editor. Each test builds a MusicPagesFixture, sets
 * the saved music record, the front end's state and the line-up, then steps or accepts a row and
 * reads back texts, playlists, jukebox or audio. In state 26, the options screen, edits land in
 * the saved record at once. In state 6, a fight, they go to the jukebox's edit copy and reach the
 * saved record only through music_playlists_commit. Tests that listen for music attach a
 * MenuMusicAudio to the ui first.
 */
#include "frontend/pc_config/music_pages.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/fight/fight_music.h"
#include "frontend/menu_music_audio.h"
#include "frontend/options_harness.h"
#include "frontend/pc_config/cheats_page.h"
#include "frontend/pc_config/front_end_cheats_game.h"
#include "music/songs.h"
#include "sexp/sexp_parser.h"
#include "ui/ui_sound.h"
#include "world/world.h"

namespace {

using frontend_test::OptionsHarness;

// A harness whose front end holds 81 songs (song i: title "Song i", by "Artist i") and a
// game in which the first `owned` songs are owned.
struct MusicPagesFixture {
    OptionsHarness h;
    // The front end is given only the raw pointer, so this world has to live as long as calls go
    // through h.front_end.
    std::unique_ptr<World> world = std::make_unique<World>();

    // Keep owned at 81 or below, the number of songs loaded here. State 26 is the options screen
    // and 6 a fight.
    explicit MusicPagesFixture(int owned, std::int32_t state = 26)
    {
        // Song i gets wave 100 + i, so a track number tells which song plays: track 102 is song 2.
        std::string text;
        for (int i = 0; i < 81; ++i)
            text += "(song (id " + std::to_string(i) + ") (wave " + std::to_string(100 + i) +
                    ") (title \"Song " + std::to_string(i) + "\") (artist \"Artist " + std::to_string(i) +
                    "\"))\n";
        // A constructor can't use googletest's fatal ASSERT macros, so a failed parse is reported
        // and the test goes on.
        std::string error;
        EXPECT_TRUE(read_songs_document(h.front_end.jukebox, bsexp::sexp_parse(text), error)) << error;
        for (int i = 0; i < owned; ++i)
            world->story.songs[i] = 2;
        // -1 marks an empty slot. A 0 would name song 0, so the lists are cleared explicitly.
        for (auto& list : world->profile.music.playlists)
            list.fill(-1);
        world->story.area_selected = 0;
        h.front_end.world = world.get();
        h.front_end.state = state;
    }
    MusicState& saved() { return world->profile.music; }
};

// One row of a page: the inputs up to row, then the expected texts and flags.
struct RowCase {
    const char* name;
    std::int32_t state;
    // Goes into lineup[0]; 14 is the tournament that plays its own theme.
    std::int32_t tournament;
    int owned;
    std::int32_t page;
    std::int32_t row;
    const char* label;
    const char* value;
    // Compared with font_value. A row showing a song title leaves value empty and puts the title
    // there.
    const char* song;
    bool arrows;
    bool dimmed;
    const char* help;
};

TEST(MusicPages, RowTexts)
{
    // On page 9 rows 0 and 1 are PLAYLIST and ORDER, so row r edits slot r - 2. With songs 1, 2
    // and 7 in the list, row 4 shows Song 7, row 5 is the first empty slot and can be filled, and
    // row 6 is dimmed. The MODE rows use 13 and 1 owned songs because 13 is the smallest count
    // above the limit of 12 that makes an unset mode play all songs.
    const std::vector<RowCase> cases = {
        {"menus now playing", 26, 0, 1, 8, 0, "NOW PLAYING", "NOTHING", "", false, true,
         "In a fight's pause left plays the last song again and right skips to the next. "},
        {"menus picker, one song", 26, 0, 1, 8, 1, "PICK A SONG", "", "Song 0", false, false,
         "Left and right go through the 1 songs you own, A plays it. Song 0 by Artist 0."},
        {"menus picker, none", 26, 0, 0, 8, 1, "PICK A SONG", "NO SONGS", "", false, false,
         "Left and right go through the 0 songs you own, A plays it. "},
        {"battle now playing", 6, 3, 13, 8, 0, "NOW PLAYING", "NOTHING", "", true, false,
         "Left goes BACK to the last song, right or A skips to the NEXT. "},
        {"battle picker", 6, 3, 13, 8, 1, "PICK A SONG", "", "Song 0", true, false,
         "Left and right go through the 13 songs you own, A plays it. Song 0 by Artist 0."},
        {"tournament 14", 6, 14, 13, 8, 0, "NOW PLAYING", "NOTHING", "", false, true,
         "This tournament plays its own theme. "},
        {"tournament 14 picker", 6, 14, 13, 8, 1, "PICK A SONG", "", "Song 0", true, true,
         "Left and right go through the 13 songs you own, A plays it. Song 0 by Artist 0."},
        {"test drive", 47, 3, 13, 8, 0, "NOW PLAYING", "NOTHING", "", false, true,
         "The test drive and free play keep their own track. "},
        {"mode unset, 13 owned", 26, 0, 13, 8, 2, "MODE", "ALL SONGS SHUFFLE", "", true, false,
         "The fights play every song you own, shuffled, none twice until all have played. Until set, all "
         "songs "
         "once you own more than 12, else the playlist."},
        {"mode unset, 1 owned", 26, 0, 1, 8, 2, "MODE", "PLAYLIST", "", true, false,
         "The fights play the playlist, as the original does. Until set, all songs once you own more than "
         "12, "
         "else the playlist."},
        {"edit", 26, 0, 1, 8, 3, "EDIT PLAYLIST", "OPEN", "", false, false,
         "Choose the playlist the fights play and its twelve songs."},
        {"playlist", 26, 0, 13, 9, 0, "PLAYLIST", "LIST 1", "", true, false,
         "The playlist the fights play, one of the media player's eight. 3 songs."},
        {"order", 26, 0, 13, 9, 1, "ORDER", "IN ORDER", "", true, false,
         "IN ORDER plays the list from the top. RANDOM plays its songs in any order, none twice until all "
         "have "
         "played."},
        {"song 3", 26, 0, 13, 9, 4, "SONG 3", "", "Song 7", true, false,
         "Left and right change the song, EMPTY takes it off. A plays it. Song 7 by Artist 7."},
        {"song 4", 26, 0, 13, 9, 5, "SONG 4", "EMPTY", "", true, false,
         "Left and right add one of the songs you own."},
        {"song 5", 26, 0, 13, 9, 6, "SONG 5", "", "", false, true, "The songs go in from the top."},
    };
    for (const RowCase& c : cases) {
        MusicPagesFixture f(c.owned, c.state);
        f.world->story.lineup[0] = c.tournament;
        f.saved().playlists[0][0] = 1;
        f.saved().playlists[0][1] = 2;
        f.saved().playlists[0][2] = 7;
        // -1 means the mode was never set, so the row works it out from the number of owned songs.
        f.h.settings.values.fight_music = -1;
        f.h.front_end.pc_settings = &f.h.settings;
        // No case sets music_picker itself; the picker rows expect Song 0 after this call.
        music_page_sync_cursor(f.h.front_end, f.h.ui);
        const OptionsItemText text = music_page_dispatch(f.h.front_end, f.h.ui, c.page, c.row);
        EXPECT_EQ(text.name, c.label) << c.name;
        EXPECT_EQ(text.value, c.value) << c.name;
        EXPECT_EQ(text.font_value, c.song) << c.name;
        EXPECT_EQ(text.arrows, c.arrows) << c.name;
        EXPECT_EQ(text.dimmed, c.dimmed) << c.name;
        EXPECT_EQ(text.help, c.help) << c.name;
        // These two hold for every row of both pages, so they are not columns of the table.
        EXPECT_TRUE(text.wide_value) << c.name;
        EXPECT_EQ(text.icon, -1) << c.name;
    }
}

TEST(MusicPages, NamedPlaylistShowsItsGlyphs)
{
    MusicPagesFixture f(3);
    f.saved().selected = 2;
    // The name ends at the first -1, so the 40 behind it is ignored. The leading 0 is kept as a
    // glyph.
    f.saved().names[2] = {0, 31, 32, -1, 40, 0, 0, 0, 0};
    OptionsItemText text = playlist_editor_row_text(f.h.front_end, 0);
    EXPECT_EQ(text.value, "");
    EXPECT_EQ(text.font_codes, (std::vector<std::int16_t>{0, 31, 32}));
    // Only zeros stand before the -1, which counts as no name. The row falls back to LIST and the
    // number, selected 2 being shown as 3.
    f.saved().names[2] = {0, 0, -1, 9, 0, 0, 0, 0, 0};
    text = playlist_editor_row_text(f.h.front_end, 0);
    EXPECT_EQ(text.value, "LIST 3");
    EXPECT_TRUE(text.font_codes.empty());
}

TEST(MusicPages, SlotChoicesRunInARing)
{
    MusicPagesFixture f(3);
    auto& list = f.saved().playlists[0];
    list[0] = 0;
    list[1] = 1;
    list[2] = 2;
    // Row 6 is slot 4, but the first empty slot is 3. Filling it would leave a gap in the list.
    EXPECT_FALSE(music_page_update(f.h.front_end, f.h.ui, 9, 6, +1))
        << "SONG 5 lies past the first empty slot";
    // Left on SONG 1 holding the first owned song: EMPTY, which takes it off.
    EXPECT_TRUE(music_page_update(f.h.front_end, f.h.ui, 9, 2, -1));
    // Taking a song off moves the later ones up: 0, 1, 2 becomes 1, 2, empty. The last slot must
    // end empty too.
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 2);
    EXPECT_EQ(list[2], -1);
    EXPECT_EQ(list[11], -1);
    // The first empty slot: right adds the first owned song, left the last.
    EXPECT_TRUE(music_page_update(f.h.front_end, f.h.ui, 9, 4, +1));
    EXPECT_EQ(list[2], 0);
    // Song 1 is already in slot 0; a list may hold the same song twice.
    EXPECT_TRUE(music_page_update(f.h.front_end, f.h.ui, 9, 4, +1));
    EXPECT_EQ(list[2], 1);
    EXPECT_TRUE(music_page_update(f.h.front_end, f.h.ui, 9, 5, -1));
    EXPECT_EQ(list[3], 2);
    // PLAYLIST wraps; a saved negative selection still lands in 0..7.
    f.saved().selected = 7;
    EXPECT_TRUE(music_page_update(f.h.front_end, f.h.ui, 9, 0, +1));
    EXPECT_EQ(f.saved().selected, 0);
    // The step wraps upwards for negatives too: -21 + 1 is -20, and -20 + 24 is 4. C++'s % alone
    // would give -4, outside the eight lists.
    f.saved().selected = -21;
    EXPECT_TRUE(music_page_update(f.h.front_end, f.h.ui, 9, 0, +1));
    EXPECT_EQ(f.saved().selected, 4);
}

TEST(MusicPages, EmptySlotWithoutOwnedSongsDoesNotChange)
{
    // With nothing owned, EMPTY is the only choice in the ring, so a step has nowhere to go and
    // reports no change.
    MusicPagesFixture f(0);
    EXPECT_FALSE(music_page_update(f.h.front_end, f.h.ui, 9, 2, +1));
    EXPECT_EQ(f.saved().playlists[0][0], -1);
}

TEST(MusicPages, ModeRightStoresRepeatAndSaves)
{
    MusicPagesFixture f(13);
    f.h.settings.values.fight_music = -1;
    f.h.front_end.pc_settings = &f.h.settings;
    // The step starts from the mode in effect, not from the stored -1. With 13 songs that is ALL
    // SONGS SHUFFLE, and one to the right is ONE SONG REPEAT, stored as 2.
    EXPECT_TRUE(music_page_update(f.h.front_end, f.h.ui, 8, 2, +1));
    EXPECT_EQ(f.h.settings.values.fight_music, 2);
    EXPECT_EQ(f.h.saves, 1);
    const OptionsItemText text = music_page_row_text(f.h.front_end, f.h.ui, 2);
    EXPECT_EQ(text.value, "ONE SONG REPEAT");
    // Once a mode is stored, the help drops its sentence about the unset default.
    EXPECT_EQ(text.help.find("Until set"), std::string::npos);
    // Without settings there is nowhere to store the mode, so the step is refused.
    f.h.front_end.pc_settings = nullptr;
    EXPECT_FALSE(music_page_update(f.h.front_end, f.h.ui, 8, 2, +1));
}

TEST(MusicPages, OpenAndCloseTheMusicForm)
{
    MusicPagesFixture f(3);
    // A leftover notice, put here to show that opening the form clears it.
    f.h.front_end.options.status = "notice";
    open_music_pages(f.h.front_end, f.h.ui, true);
    // A reference, not a copy, so the checks below see what later calls change.
    const OptionsScreenState& s = f.h.front_end.options;
    EXPECT_TRUE(s.music_only);
    EXPECT_TRUE(s.music_return_to_sound);
    EXPECT_EQ(s.page, kPageMusic);
    EXPECT_EQ(s.music_picker, 0) << "without music the picker starts on the first owned song";
    EXPECT_TRUE(s.status.empty());
    // Row 3 is EDIT PLAYLIST. Accepting it opens the editor with the cursor on row 2, the first
    // song slot.
    EXPECT_TRUE(music_page_accept(f.h.front_end, f.h.ui, 8, 3));
    EXPECT_EQ(s.page, kPageSongs);
    EXPECT_EQ(s.cursor, 2);
    // Set by hand to show that closing clears it; nothing was picked in this test.
    f.h.front_end.options.menu_pick_playing = true;
    close_music_pages(f.h.front_end, f.h.ui);
    EXPECT_FALSE(s.music_only);
    EXPECT_EQ(s.page, kPageSound);
    EXPECT_EQ(s.cursor, 4);
    EXPECT_FALSE(s.menu_pick_playing);
}

TEST(MusicPages, FightEditsGoToTheCopyUntilTheFightIsLeft)
{
    MusicPagesFixture f(5, 6);
    f.world->story.lineup[0] = 3;
    f.saved().playlists[0][0] = 1;
    f.saved().names[0][0] = 12;
    // Row 3 is slot 1, the first empty one, so a step right adds song 0. The next call steps ORDER
    // from in order to random.
    EXPECT_TRUE(music_page_update(f.h.front_end, f.h.ui, 9, 3, +1));
    EXPECT_TRUE(music_page_update(f.h.front_end, f.h.ui, 9, 1, +1));
    EXPECT_EQ(f.saved().playlists[0][1], -1) << "the saved record waits for the fight's end";
    EXPECT_EQ(fight_music_playlists(f.h.front_end).playlists[0][1], 0);
    // Wave 100 is song 0, the one just added.
    EXPECT_EQ(f.h.front_end.jukebox.slot_wave[1], 100) << "the fight music hears the edit at once";
    // Changes in the copy that the commit must leave behind: it carries over the lists and the
    // order, while the saved names and stock keep their own values, 12 and 0.
    f.h.front_end.jukebox.edit_copy.names[0][0] = 40;
    f.h.front_end.jukebox.edit_copy.sonic_amp_stock[0] = 9;
    music_playlists_commit(f.h.front_end);
    EXPECT_EQ(f.saved().playlists[0][1], 0);
    EXPECT_EQ(f.saved().random, 1);
    EXPECT_EQ(f.saved().names[0][0], 12);
    EXPECT_EQ(f.saved().sonic_amp_stock[0], 0);
    // The commit also ends the copy, so it no longer stands in for the saved record.
    EXPECT_EQ(f.h.front_end.jukebox.edit_active, 0);
}

TEST(MusicPages, MenuPickPlaysWithoutAudioNothingButAFightRefuses)
{
    // No audio is attached here, yet the pick counts as made and sets the flag.
    MusicPagesFixture menus(3);
    menus.h.front_end.options.music_picker = 1;
    EXPECT_TRUE(music_page_accept(menus.h.front_end, menus.h.ui, 8, 1));
    EXPECT_TRUE(menus.h.front_end.options.menu_pick_playing);

    MusicPagesFixture themed(3, 6);
    // Tournament 14 has its own theme, so a pick is refused even with a song chosen in the picker.
    themed.world->story.lineup[0] = 14;
    themed.h.front_end.options.music_picker = 1;
    EXPECT_FALSE(music_page_accept(themed.h.front_end, themed.h.ui, 8, 1));
    EXPECT_FALSE(themed.h.front_end.options.menu_pick_playing);

    MusicPagesFixture battle(3, 6);
    battle.world->story.lineup[0] = 2;
    EXPECT_FALSE(music_page_accept(battle.h.front_end, battle.h.ui, 8, 1)) << "no song picked";
    battle.h.front_end.options.music_picker = 2;
    EXPECT_TRUE(music_page_accept(battle.h.front_end, battle.h.ui, 8, 1));
    // The jukebox stores the song's index, not its wave number 102.
    EXPECT_EQ(battle.h.front_end.jukebox.chosen_song, 2);
}

TEST(MusicPages, APickInTheMenusPlaysLooped)
{
    MusicPagesFixture f(3);
    frontend_test::MenuMusicAudio music;
    f.h.ui.audio = &music.audio();
    f.h.front_end.options.music_picker = 1;
    EXPECT_TRUE(music_page_accept(f.h.front_end, f.h.ui, 8, 1));
    EXPECT_EQ(music.track(), 101) << "song 1's wave";
    EXPECT_TRUE(music.looped());
    EXPECT_EQ(music.starts(), 1);
    EXPECT_TRUE(f.h.front_end.options.menu_pick_playing);
}

// Leaving for SOUND after a pick brings the options screen's own music back; without a
// pick the music goes on untouched.
TEST(MusicPages, LeavingForSoundBringsBackTheOptionsMusic)
{
    struct Case {
        const char* name;
        bool picked;
        std::int32_t state_music; // state 26's track, -1 none
        std::int32_t track;       // playing once the pages closed, -1 none
        std::int32_t started;     // starts the close made
    };
    const Case cases[] = {
        {"picked", true, 12, 12, 1},
        {"picked, the options screen silent", true, -1, -1, 0},
        {"nothing picked", false, 12, 12, 0},
    };
    for (const Case& c : cases) {
        MusicPagesFixture f(3);
        frontend_test::MenuMusicAudio music;
        f.h.ui.audio = &music.audio();
        // The track the options screen should have; closing the pages reads it to decide what to
        // bring back.
        f.h.front_end.states[26].music = c.state_music;
        // With -1 nothing is started, as on a silent options screen.
        if (c.state_music >= 0)
            ui_play_music(f.h.ui, c.state_music, true); // as the options screen started it
        open_music_pages(f.h.front_end, f.h.ui, true);
        if (c.picked) {
            f.h.front_end.options.music_picker = 2;
            ASSERT_TRUE(music_page_accept(f.h.front_end, f.h.ui, 8, 1)) << c.name;
            ASSERT_EQ(music.track(), 102) << c.name;
        }
        // Taken after the pick, so the difference below counts only the starts made by closing. In
        // the silent case that is 0, and the picked song has to stop.
        const std::int32_t starts = music.starts();
        close_music_pages(f.h.front_end, f.h.ui);
        EXPECT_EQ(music.track(), c.track) << c.name;
        EXPECT_EQ(music.starts() - starts, c.started) << c.name;
        if (c.track >= 0) {
            EXPECT_TRUE(music.looped()) << c.name;
        }
        EXPECT_FALSE(f.h.front_end.options.menu_pick_playing) << c.name;
        EXPECT_EQ(f.h.front_end.options.page, kPageSound) << c.name;
    }
}

TEST(MusicPages, SkipDayRollsTheStock)
{
    MusicPagesFixture f(0);
    CheatsGame game = front_end_cheats_game(f.h.front_end);
    game.world = f.world.get();
    // Has to be a copy: a reference would follow the change, and the last check would compare the
    // stock with itself.
    const auto before = f.saved().sonic_amp_stock;
    const std::uint32_t generator = f.h.front_end.jukebox.random_state;
    EXPECT_TRUE(cheats_log_use(game, 5)); // SKIP DAY
    // A moved generator shows that the new stock was drawn from the jukebox's random state.
    EXPECT_NE(f.h.front_end.jukebox.random_state, generator);
    EXPECT_NE(f.saved().sonic_amp_stock, before);
}

} // namespace
