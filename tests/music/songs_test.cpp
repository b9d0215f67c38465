/*
 * Covers reading the song table and the lookups built on it: owned songs, the playing song and the
 * display texts. The reader takes songs in id order and wants exactly 81 of them, so tests of a
 * single field still have to supply a full table. Lookups by index or wave answer a miss with
 * null, -1 or an empty string.
 */
#include "music/songs.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "music_test_support.h"
#include "sexp/sexp_parser.h"

namespace {

using music_test::jukebox_with_songs;
using music_test::songs_table_text;

bool read_text(Jukebox& jukebox, const std::string& text, std::string& error)
{
    return read_songs_document(jukebox, bsexp::sexp_parse(text), error);
}

// Bytes are taken as unsigned because a negative char would widen to something like ffffffe3, and
// the three-byte buffer would keep only its first two digits.
std::string hex_of(const std::string& bytes)
{
    std::string out;
    char two[3];
    for (const unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}

Song titled_song(const std::string& title, const std::string& artist)
{
    Song song;
    song.id = 0;
    song.wave = 1;
    song.title = title;
    song.artist = artist;
    return song;
}

TEST(Songs, FullTableReadsEverySongInIdOrder)
{
    Jukebox jukebox;
    std::string error;
    // The extra form isn't a song, so it must neither fail the read nor count as an 82nd entry.
    ASSERT_TRUE(read_text(jukebox, songs_table_text(81) + "(other (id 81))\n", error)) << error;
    ASSERT_EQ(jukebox.songs.size(), 81u);
    EXPECT_EQ(jukebox.songs[80].id, 80);
    EXPECT_EQ(jukebox.songs[80].wave, 180);
    EXPECT_EQ(jukebox.songs[7].title, "Song 7");
    EXPECT_EQ(jukebox.songs[7].jacket_sprite, -1);
    EXPECT_TRUE(jukebox.songs[7].bio.empty());
}

// A song enters only when its id equals the number of songs read so far. The last form on the
// second line has no id and is passed over as well.
TEST(Songs, OutOfTurnIdsAreSkipped)
{
    // Ids 0, 1, 2, 4, 3, 4: the first 4 is out of turn, the second enters.
    std::string text = "(song (id 0)) (song (id 1)) (song (id 2)) (song (id 4) (wave 1)) (song (id 3))"
                       "(song (id 4) (wave 2)) (song (wave 9))\n";
    for (int i = 5; i < 81; ++i)
        text += "(song (id " + std::to_string(i) + "))";
    Jukebox jukebox;
    std::string error;
    ASSERT_TRUE(read_text(jukebox, text, error)) << error;
    EXPECT_EQ(jukebox.songs[3].id, 3);
    EXPECT_EQ(jukebox.songs[4].wave, 2);
}

// The count is checked after reading, so a failed read still leaves the songs it found in the
// jukebox: 82 for a table of 82.
TEST(Songs, WrongCountFails)
{
    for (const int count : {80, 82, 0}) {
        Jukebox jukebox;
        std::string error;
        EXPECT_FALSE(read_text(jukebox, songs_table_text(count), error)) << count;
        EXPECT_EQ(error, "tables/music.sexp: expected 81 songs");
        EXPECT_EQ(jukebox.songs.size(), static_cast<std::size_t>(count));
    }
}

// The number is read with C-style prefixes and written in hex: 017 is octal for 15 and gives
// bio_f, while 31 and 0x1f both give bio_1f. Zero, a word or a missing form means no bio.
TEST(Songs, BioNames)
{
    struct Case {
        const char* form;
        const char* bio;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"(bio 0)", ""},
        {"(bio 31)", "bio_1f"},
        {"(bio 0x1f)", "bio_1f"},
        {"(bio 017)", "bio_f"},
        {"(bio word)", ""},
        {"(bio 0x1FFFFFFFF)", "bio_ffffffff"},
    };
    for (const Case& c : cases) {
        std::string text = std::string("(song (id 0) ") + c.form + ")";
        for (int i = 1; i < 81; ++i)
            text += "(song (id " + std::to_string(i) + "))";
        Jukebox jukebox;
        std::string error;
        ASSERT_TRUE(read_text(jukebox, text, error)) << error;
        EXPECT_EQ(jukebox.songs[0].bio, c.bio) << c.form;
    }
}

// Of the four flagged songs, 5 drops out for its missing wave and 80 for lying above 77, which
// leaves 2 and 77.
TEST(Songs, OwnedListSkipsSongsWithoutWaveAndAbove77)
{
    Jukebox jukebox = jukebox_with_songs();
    jukebox.songs[5].wave = -1;
    std::array<std::uint8_t, 210> flags{};
    flags[2] = 1;
    flags[5] = 2;
    flags[77] = 2;
    flags[80] = 1;
    std::array<std::int32_t, kOwnedSongLimit> owned{};
    ASSERT_EQ(owned_songs(jukebox, flags, owned), 2);
    EXPECT_EQ(owned[0], 2);
    EXPECT_EQ(owned[1], 77);
    // The lookup of a single song has no limit at 77: song 80 is found, while 3 isn't owned and 81
    // is past the end of the table.
    EXPECT_NE(owned_song_by_index(jukebox, flags, 80), nullptr);
    EXPECT_EQ(owned_song_by_index(jukebox, flags, 3), nullptr);
    EXPECT_EQ(owned_song_by_index(jukebox, flags, 81), nullptr);
    // Song 5 now has wave -1, yet looking up -1 must not find it, since -1 means no wave.
    EXPECT_EQ(song_by_wave(jukebox, -1), nullptr);
    EXPECT_EQ(song_by_index(jukebox, -1), nullptr);
}

TEST(Songs, PlayingSongFollowsTheTrack)
{
    Jukebox jukebox = jukebox_with_songs();
    music_test::FakeMusicPort port;
    EXPECT_EQ(playing_song(jukebox, port), -1);
    port.track = 112;
    EXPECT_EQ(playing_song(jukebox, port), 12);
    port.track = 7; // a screen's own music
    EXPECT_EQ(playing_song(jukebox, port), -1);
    // The track is set, but with audio off the port reports -1, so no song counts as playing.
    port.track = 112;
    port.audio = false;
    EXPECT_EQ(playing_song(jukebox, port), -1);
}

// Leading ideographic spaces, three bytes each in UTF-8, are the interesting part here, including
// texts made of nothing else. Both sides are compared in hex, so multi-byte text passes through
// the script's output unchanged and a mismatch shows the exact bytes.
TEST(Songs, TextsMatchTheModel)
{
    const std::string ideo = "\xE3\x80\x80";
    struct Case {
        std::string title;
        std::string artist;
    };
    const std::vector<Case> cases = {
        {ideo + ideo + "Word", "Band"},
        {"Plain", ""},
        {"Two Words", ideo + "Lead"},
        {ideo, ideo + ideo},
    };
    for (const Case& c : cases) {
        Jukebox jukebox;
        jukebox.songs.push_back(titled_song(c.title, c.artist));
        EXPECT_EQ(hex_of(song_caption(jukebox.songs[0])),
                  music_test::run_music_model({"caption", c.title, c.artist}));
        EXPECT_EQ(hex_of(song_credit_text(jukebox, 0)),
                  music_test::run_music_model({"credit", c.title, c.artist}));
    }
    Jukebox jukebox;
    jukebox.songs.push_back(titled_song(ideo + ideo + "Word", ""));
    EXPECT_EQ(song_title_text(jukebox, 0), "Word");
    // An empty artist leaves the fixed words of the credit in place.
    EXPECT_EQ(song_credit_text(jukebox, 0), "Word by .");
    // Only index 0 exists, so an index past the end or below zero gives an empty text.
    EXPECT_EQ(song_title_text(jukebox, 1), "");
    EXPECT_EQ(song_credit_text(jukebox, -1), "");
}

} // namespace
