/*
 * Checks which song plays next in fights and menus, and when. The Jukebox carries the running
 * state (countdown, deck, history, chosen song), the flags say which songs are owned, and
 * MusicState holds the playlists. Tests drive the step and skip functions against a FakeMusicPort,
 * which logs each play and stays on a track until end_song. In the test table song i has wave 100
 * + i, so a played track of 112 means song 12.
 */
#include "music/music_choice.h"

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "music_test_support.h"

namespace {

using music_test::FakeMusicPort;
using music_test::jukebox_with_songs;
using Flags = std::array<std::uint8_t, 210>;

// Installed as the shuffle clock so that shuffles don't depend on the real time and a failure can
// be repeated.
std::uint64_t fixed_clock()
{
    return 0x12345678u;
}

// Empty slots must hold -1, because 0 is the id of a real song.
MusicState empty_music()
{
    MusicState state{};
    for (auto& list : state.playlists)
        list.fill(-1);
    return state;
}

// Marks songs with state 1 while owning_first uses 2; both count as owned.
Flags owning(std::initializer_list<int> songs)
{
    Flags flags{};
    for (const int s : songs)
        flags[static_cast<std::size_t>(s)] = 1;
    return flags;
}

Flags owning_first(int n)
{
    Flags flags{};
    for (int i = 0; i < n; ++i)
        flags[static_cast<std::size_t>(i)] = 2;
    return flags;
}

// Writes values separated by single spaces, the form the model script's output is compared in.
// Elements must be wider than a byte, since a stream prints one-byte integers as characters.
std::string joined(const auto& values)
{
    std::ostringstream out;
    bool first = true;
    for (const auto v : values) {
        out << (first ? "" : " ") << v;
        first = false;
    }
    return out.str();
}

// Steps the fight music until it starts something; returns the updates it took, or -1.
int steps_to_next_song(Jukebox& jukebox, FakeMusicPort& port, const Flags& flags, const MusicState& view,
                       std::int32_t tournament, std::int32_t mode, int limit = 1000)
{
    // Counts plays rather than watching the track number, so a song that starts over is noticed
    // too.
    const std::size_t before = port.plays.size();
    for (int i = 1; i <= limit; ++i) {
        fight_music_step(jukebox, port, flags, view, tournament, mode);
        if (port.plays.size() != before)
            return i;
    }
    return -1;
}

// Shows that the integer shift can replace the float draw for each 15-bit x and each n up to 81.
// The product stays below 2^22, which a float holds exactly, so both sides drop the same fraction.
// For n = 81 and x = 32767 the product is 2654127 and both give 80, so a draw never reaches n.
TEST(MusicChoice, DrawEqualsTheFloatRule)
{
    for (std::int32_t n = 1; n <= 81; ++n) {
        for (std::int32_t x = 0; x < 32768; ++x) {
            const float r = static_cast<float>(x) * (1.0f / 32768.0f);
            ASSERT_EQ(static_cast<std::int32_t>(r * static_cast<float>(n)), (x * n) >> 15) << n << " " << x;
        }
    }
}

TEST(MusicChoice, StockAndMenuOrderFromSeedOneMatchTheModel)
{
    Jukebox jukebox = jukebox_with_songs();
    MusicState state = empty_music();
    std::string days;
    for (int day = 0; day < 60; ++day) {
        roll_song_rotation(jukebox, state);
        // Days are joined by commas and the songs of a day by spaces, to match the script's single
        // line of output.
        days += (day == 0 ? "" : ",") + joined(state.sonic_amp_stock);
    }
    EXPECT_EQ(days, music_test::run_music_model({"stock"}));
    reset_song_order(jukebox);
    EXPECT_EQ(joined(jukebox.menu_order), music_test::run_music_model({"menu"}));
}

// Needs no song table: the rotation works on ids alone. Over 500 rolls each stock must hold ten
// different songs, at least one of them with an id of 4 or less.
TEST(MusicChoice, StockStaysDistinctAndOffersAnEarlySong)
{
    Jukebox jukebox;
    MusicState state = empty_music();
    for (int day = 0; day < 500; ++day) {
        roll_song_rotation(jukebox, state);
        const std::set<std::int16_t> distinct(state.sonic_amp_stock.begin(), state.sonic_amp_stock.end());
        ASSERT_EQ(distinct.size(), 10u);
        ASSERT_TRUE(std::any_of(state.sonic_amp_stock.begin(), state.sonic_amp_stock.end(),
                                [](std::int16_t s) { return s <= 4; }))
            << "day " << day;
        // The range check also backs up the one above, since a leftover -1 would pass as an early
        // song.
        ASSERT_TRUE(
            std::all_of(distinct.begin(), distinct.end(), [](std::int16_t s) { return s >= 0 && s < 77; }));
    }
}

TEST(MusicChoice, PlaylistInOrderWrapsAtTheFirstEmptySlot)
{
    Jukebox jukebox = jukebox_with_songs();
    const Flags flags = owning_first(20);
    MusicState state = empty_music();
    // Fills slots 0 to 4 with songs 10 to 14 and leaves the rest at -1, so the sixth play has to
    // go back to slot 0.
    for (int i = 0; i < 5; ++i)
        state.playlists[0][static_cast<std::size_t>(i)] = 10 + i;
    music_state_begin(jukebox, flags, state);
    FakeMusicPort port;
    // The wait between songs is three times the cadence plus one update, 3 * 60 + 1 = 181. After
    // music_state_begin the first wait takes one update more.
    EXPECT_EQ(steps_to_next_song(jukebox, port, flags, state, 0, 0), 182);
    std::vector<std::int32_t> tracks{port.plays.back().track};
    for (int i = 0; i < 6; ++i) {
        fight_music_step(jukebox, port, flags, state, 0, 0); // one update while it plays
        port.end_song();
        EXPECT_EQ(steps_to_next_song(jukebox, port, flags, state, 0, 0), 181);
        tracks.push_back(port.plays.back().track);
    }
    EXPECT_EQ(tracks, (std::vector<std::int32_t>{110, 111, 112, 113, 114, 110, 111}));
    EXPECT_FALSE(port.plays.back().looped);
}

TEST(MusicChoice, CountdownFollowsTheCadence)
{
    Jukebox jukebox = jukebox_with_songs();
    const Flags flags = owning_first(3);
    MusicState state = empty_music();
    state.playlists[0][0] = 1;
    playlist_resolve(jukebox, flags, state);
    FakeMusicPort port;
    port.rate = 30;
    // Starting from -1 leaves out the extra update that follows music_state_begin, so at a cadence
    // of 30 the song comes after 3 * 30 + 1 = 91 updates.
    jukebox.fight_countdown = -1;
    EXPECT_EQ(steps_to_next_song(jukebox, port, flags, state, 0, 0), 91);
}

// Only the set of songs in a pass is checked, not their order. Three plays that yield three
// different tracks prove that no slot repeats before the pass is over.
TEST(MusicChoice, PlaylistAtRandomPlaysEachSlotOncePerPass)
{
    Jukebox jukebox = jukebox_with_songs();
    const Flags flags = owning_first(20);
    MusicState state = empty_music();
    state.random = 1;
    state.playlists[0] = {3, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    music_state_begin(jukebox, flags, state);
    FakeMusicPort port;
    jukebox.fight_countdown = -1;
    for (int pass = 0; pass < 3; ++pass) {
        std::set<std::int32_t> heard;
        for (int i = 0; i < 3; ++i) {
            ASSERT_GT(steps_to_next_song(jukebox, port, flags, state, 0, 0), 0);
            heard.insert(port.plays.back().track);
            port.end_song();
        }
        EXPECT_EQ(heard, (std::set<std::int32_t>{103, 104, 105})) << "pass " << pass;
    }
}

// Three ways for a playlist to yield nothing: a first slot that is empty even though later ones
// are filled, a selected number with no playlist behind it, and songs outside the owned 0 to 19.
// The limit of 800 updates spans more than four normal waits, so a late start would be caught.
TEST(MusicChoice, SilentPlaylists)
{
    struct Case {
        const char* name;
        std::int32_t selected;
        std::array<std::int32_t, 12> slots;
    };
    const std::vector<Case> cases = {
        {"slot 0 empty", 0, {-1, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"selected 9", 9, {4, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"songs not owned", 0, {40, 41, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        Jukebox jukebox = jukebox_with_songs();
        const Flags flags = owning_first(20);
        MusicState state = empty_music();
        state.selected = c.selected;
        state.playlists[0] = c.slots;
        music_state_begin(jukebox, flags, state);
        FakeMusicPort port;
        EXPECT_EQ(steps_to_next_song(jukebox, port, flags, state, 0, 0, 800), -1) << c.name;
    }
}

// With 9 selected no slot resolves to a wave, so playing from the playlist would be silent.
// Picking a song to repeat still works: it reads playlist 7, passes over song 60, which isn't
// owned, and settles on 6.
TEST(MusicChoice, RepeatFallsBackToPlaylistSevenWhenSelectedIsAbove)
{
    Jukebox jukebox = jukebox_with_songs();
    const Flags flags = owning_first(20);
    MusicState state = empty_music();
    state.selected = 9;
    state.playlists[7][0] = 60; // not owned
    state.playlists[7][1] = 6;
    playlist_resolve(jukebox, flags, state);
    EXPECT_TRUE(std::all_of(jukebox.slot_wave.begin(), jukebox.slot_wave.end(),
                            [](std::int32_t w) { return w == -1; }));
    EXPECT_EQ(chosen_song(jukebox, flags, state), 6);
}

// Modes 0 and 2 are kept as given, while -1 and the out-of-range 7 are decided by the number of
// owned songs: 12 give mode 0 and 13 give mode 1.
TEST(MusicChoice, UnsetModeCountsOwnedStates)
{
    EXPECT_EQ(resolve_music_mode(owning_first(12), -1), 0);
    EXPECT_EQ(resolve_music_mode(owning_first(13), -1), 1);
    EXPECT_EQ(resolve_music_mode(owning_first(13), 7), 1);
    EXPECT_EQ(resolve_music_mode(owning_first(13), 0), 0);
    EXPECT_EQ(resolve_music_mode(owning_first(0), 2), 2);
    // 22 flags are set here, well over the threshold, but ids from 78 up don't count towards it.
    Flags high{};
    for (int i = 78; i < 100; ++i)
        high[static_cast<std::size_t>(i)] = 1;
    EXPECT_EQ(resolve_music_mode(high, -1), 0);
}

// Plays three full decks in mode 1 for each of 40 random collections. A deck of n plays must deal
// each owned song exactly once, whatever ids the collection holds.
TEST(MusicChoice, ShuffleDealsDecksOverRandomOwnedSets)
{
    std::uint32_t picker = 99;
    for (int round = 0; round < 40; ++round) {
        Jukebox jukebox = jukebox_with_songs();
        jukebox.shuffle_clock = fixed_clock;
        jukebox.shuffle_seed = 1 + static_cast<std::uint32_t>(round) * 2;
        Flags flags{};
        std::set<std::int32_t> owned;
        const int want = 1 + music_rand_below(picker, 30);
        // Loops on the size of the set, because a song drawn twice adds nothing and another draw
        // is needed.
        while (static_cast<int>(owned.size()) < want) {
            const std::int32_t s = music_rand_below(picker, 78);
            owned.insert(s);
            flags[static_cast<std::size_t>(s)] = 1;
        }
        const int n = static_cast<int>(owned.size());
        FakeMusicPort port;
        const MusicState view = empty_music();
        for (int deck = 0; deck < 3; ++deck) {
            std::set<std::int32_t> dealt;
            // Read before the deck is dealt, since each play adds to the history. Before the very
            // first deck there is no history, and -1 matches no song.
            const std::int32_t last =
                jukebox.history_count > 0
                    ? jukebox.history[static_cast<std::size_t>(jukebox.history_count - 1)]
                    : -1;
            for (int i = 0; i < n; ++i) {
                play_mode_song(jukebox, port, flags, view, 1);
                const std::int32_t song = port.plays.back().track - 100;
                // With a single owned song the repeat can't be avoided, so the rule holds only
                // from two songs up.
                if (i == 0 && n > 1) {
                    EXPECT_NE(song, last) << "a deck starts with the song just heard";
                }
                dealt.insert(song);
            }
            EXPECT_EQ(dealt, owned) << "round " << round << " deck " << deck;
        }
    }
}

// The deck remembers how many songs were owned when it was dealt. Here two of five have been
// played when song 30 is added; the next play sees six owned, drops the three undealt cards and
// deals six afresh. The new deck's first song is played in that same call, so deck_next is 1.
TEST(MusicChoice, BuyingMidDeckDealsAgain)
{
    Jukebox jukebox = jukebox_with_songs();
    jukebox.shuffle_clock = fixed_clock;
    Flags flags = owning_first(5);
    FakeMusicPort port;
    const MusicState view = empty_music();
    play_mode_song(jukebox, port, flags, view, 1);
    play_mode_song(jukebox, port, flags, view, 1);
    EXPECT_EQ(jukebox.deck_next, 2);
    flags[30] = 1;
    play_mode_song(jukebox, port, flags, view, 1);
    EXPECT_EQ(jukebox.deck_owned, 6);
    EXPECT_EQ(jukebox.deck_count, 6);
    EXPECT_EQ(jukebox.deck_next, 1);
}

// Code 31 has a theme, track 53, which must win in each of the three modes. Song 2 in the playlist
// would show up as track 102 if the normal choice were used after a silence.
TEST(MusicChoice, ThemedTournamentPlaysItsThemeAfterEverySilence)
{
    for (const std::int32_t mode : {0, 1, 2}) {
        Jukebox jukebox = jukebox_with_songs();
        jukebox.shuffle_clock = fixed_clock;
        const Flags flags = owning_first(20);
        MusicState state = empty_music();
        state.playlists[0][0] = 2;
        music_state_begin(jukebox, flags, state);
        FakeMusicPort port;
        for (int song = 0; song < 3; ++song) {
            ASSERT_GT(steps_to_next_song(jukebox, port, flags, state, 31, mode), 0);
            EXPECT_EQ(port.plays.back().track, 53);
            port.end_song();
        }
    }
    const std::vector<std::pair<std::int32_t, std::int32_t>> themes = {
        {49, 58}, {14, 190}, {31, 53}, {48, 63}};
    for (const auto& [code, track] : themes) {
        FakeMusicPort port;
        EXPECT_TRUE(tournament_has_theme(code));
        EXPECT_TRUE(play_tournament_theme(port, code));
        EXPECT_EQ(port.plays.back().track, track);
    }
    FakeMusicPort port;
    // 190 is the track of one theme but not a tournament code, so mixing up the two columns would
    // show here. Both calls must return false, and neither may start anything.
    for (const std::int32_t code : {0, 13, 50, 190, -1})
        EXPECT_FALSE(play_tournament_theme(port, code) || tournament_has_theme(code)) << code;
    EXPECT_TRUE(port.plays.empty());
}

// Going back drops the newest entry and plays the one before it. From 11, 12, 13 with 13 playing,
// the first step plays 12 and the second plays 11, which stays as the only entry.
TEST(MusicChoice, BackWalksTheHistory)
{
    Jukebox jukebox = jukebox_with_songs();
    const Flags flags = owning_first(20);
    const MusicState view = empty_music();
    FakeMusicPort port;
    for (const std::int32_t s : {11, 12, 13})
        history_push(jukebox, s);
    port.track = 113;
    music_skip(jukebox, port, flags, view, 0, -1);
    EXPECT_EQ(port.plays.back().track, 112);
    music_skip(jukebox, port, flags, view, 0, -1);
    EXPECT_EQ(port.plays.back().track, 111);
    EXPECT_EQ(jukebox.history_count, 1);
    EXPECT_EQ(jukebox.history[0], 11);
    EXPECT_EQ(jukebox.fight_countdown, -1);

    // With no history there is nothing to go back to, so the current track is started again.
    Jukebox empty = jukebox_with_songs();
    FakeMusicPort again;
    again.track = 107;
    music_skip(empty, again, flags, view, 1, -1);
    ASSERT_EQ(again.plays.size(), 1u);
    EXPECT_EQ(again.plays.back().track, 107);
}

// Each song is pushed twice, and the second push in a row is ignored. That leaves 33 songs for 32
// places, so song 0 falls out and 1 becomes the oldest. Song 78 is refused, or it would have
// pushed out song 1.
TEST(MusicChoice, HistoryKeepsTheLast32WithoutRepeats)
{
    Jukebox jukebox;
    for (int s = 0; s < 33; ++s) {
        history_push(jukebox, s);
        history_push(jukebox, s);
    }
    history_push(jukebox, 78);
    ASSERT_EQ(jukebox.history_count, 32);
    EXPECT_EQ(jukebox.history[0], 1);
    EXPECT_EQ(jukebox.history[31], 32);
}

// In mode 2 a skip moves through the owned songs in id order and wraps at both ends: from 8 to 20,
// on to 3, then back to 20.
TEST(MusicChoice, RepeatModeStepsThroughTheOwnedList)
{
    Jukebox jukebox = jukebox_with_songs();
    const Flags flags = owning({3, 8, 20});
    const MusicState view = empty_music();
    FakeMusicPort port;
    jukebox.chosen_song = 8;
    music_skip(jukebox, port, flags, view, 2, +1);
    EXPECT_EQ(jukebox.chosen_song, 20);
    music_skip(jukebox, port, flags, view, 2, +1);
    EXPECT_EQ(jukebox.chosen_song, 3);
    music_skip(jukebox, port, flags, view, 2, -1);
    EXPECT_EQ(jukebox.chosen_song, 20);
    EXPECT_EQ(port.plays.back().track, 120);
    // Choosing the playing song turns the port's track back into an id, 103 into song 3.
    port.track = 103;
    choose_playing_song(jukebox, port, 2);
    EXPECT_EQ(jukebox.chosen_song, 3);
}

// After one play, the song at position 4 is picked by hand. It must move to position 1, the next
// to be dealt, and deck_next must step past it, so the same deck won't deal it again.
TEST(MusicChoice, PickedSongCountsAsHeardInTheDeck)
{
    Jukebox jukebox = jukebox_with_songs();
    jukebox.shuffle_clock = fixed_clock;
    const Flags flags = owning_first(6);
    const MusicState view = empty_music();
    FakeMusicPort port;
    play_mode_song(jukebox, port, flags, view, 1);
    const std::int32_t later = jukebox.deck[4];
    play_picked_song(jukebox, port, later);
    EXPECT_EQ(jukebox.deck[1], later);
    EXPECT_EQ(jukebox.deck_next, 2);
    EXPECT_EQ(jukebox.chosen_song, later);
    EXPECT_EQ(port.plays.back().track, 100 + later);
}

// select_song acts once per key value, so the test raises the key to stand for a new update. After
// a song ends, one update sets the gap, 300 pass in silence and the next one starts a song.
TEST(MusicChoice, MenuJukeboxRotatesWithGaps)
{
    Jukebox jukebox = jukebox_with_songs();
    FakeMusicPort port;
    port.track = 5; // a screen's music: the first step plays over it
    int key = 0;
    select_song(jukebox, port, key, 1.0f);
    ASSERT_EQ(port.plays.size(), 1u);
    EXPECT_FALSE(port.plays[0].looped);
    select_song(jukebox, port, key, 1.0f); // same key: nothing
    EXPECT_EQ(jukebox.menu_countdown, -1);
    std::set<std::int32_t> heard{port.plays[0].track};
    for (int song = 1; song < 16; ++song) {
        for (int i = 0; i < 10; ++i)
            select_song(jukebox, port, ++key, 1.0f);
        port.end_song();
        select_song(jukebox, port, ++key, 1.0f); // sets the gap
        const std::size_t before = port.plays.size();
        for (int i = 0; i < 300; ++i)
            select_song(jukebox, port, ++key, 1.0f);
        EXPECT_EQ(port.plays.size(), before);
        select_song(jukebox, port, ++key, 1.0f);
        ASSERT_EQ(port.plays.size(), before + 1) << song;
        heard.insert(port.plays.back().track);
    }
    std::set<std::int32_t> menu;
    for (const std::int32_t s : jukebox.menu_order)
        menu.insert(100 + s);
    // Sixteen songs were started in all, and together they must be exactly those of menu_order.
    EXPECT_EQ(heard, menu);
}

// Without audio the first update still picks a song and marks it as played. The remaining 999 must
// not pick again, or the whole menu order would be used up in silence.
TEST(MusicChoice, MenuJukeboxWithoutAudioStopsAfterOneChoice)
{
    Jukebox jukebox = jukebox_with_songs();
    FakeMusicPort port;
    port.audio = false;
    for (int key = 0; key < 1000; ++key)
        select_song(jukebox, port, key, 1.0f);
    EXPECT_TRUE(port.plays.empty());
    EXPECT_EQ(jukebox.menu_countdown, -1);
    EXPECT_EQ(std::count(jukebox.menu_played.begin(), jukebox.menu_played.end(), 1), 1);
}

} // namespace
