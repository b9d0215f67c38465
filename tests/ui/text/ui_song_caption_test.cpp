/*
 * Checks how the song caption is built from the music table, and how it is drawn and scrolled. The
 * fixture combines a core pack that can hold the table, a font that gives a few characters small
 * glyph codes, and an Audio whose first stream is marked by hand as playing a track. Tests place
 * the caption with ui_show_song, call ui_update_song once per frame and read the glyph quads from
 * the Ui's draw list. They clear that list wherever a check is about a single update.
 */
#include "ui/text/ui_song_caption.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "ui/support/ui_test_packs.h"
#include "ui/text/song_caption.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui.h"

namespace {

using Codes = std::vector<std::int16_t>;

// Two rows of wave 3 (the first wins), a row of wave 4 without a title, a row of another kind
// and a song without a wave.
constexpr const char* kSongMusicTable = "(song (wave 3) (title \"T\") (artist \"A\") (file \"a.wav\"))\n"
                                        "(song (wave 3) (title \"B\") (artist \"B\"))\n"
                                        "(song (wave 4) (artist \"C\"))\n"
                                        "(jingle (wave 5) (title \"T\"))\n"
                                        "(song (title \"N\") (artist \"N\"))\n";

// Glyphs of the caption's marks and letters.
constexpr std::int16_t kOpen = 1;  // U+300A
constexpr std::int16_t kSpace = 2; // U+3000
constexpr std::int16_t kColon = 3; // U+FF1A
constexpr std::int16_t kClose = 4; // U+300B
constexpr std::int16_t kT = 5;
constexpr std::int16_t kA = 6;
// Code 7 is skipped here: the font gives it to B, which no expected caption contains.
constexpr std::int16_t kC = 8;

std::vector<ui_test::TestPack> song_packs(bool with_table)
{
    ui_test::TestPack core{"core", {}, {}};
    if (with_table)
        core.entries["tables/music.sexp"] = kSongMusicTable;
    return {core};
}

struct SongFixture {
    explicit SongFixture(bool with_table = true) : packs(song_packs(with_table))
    {
        // Both calls need the same flag, or the index would name a table that the pack doesn't
        // hold.
        packs.index_entries(song_packs(with_table));
        Ui& ui = packs.ui();
        ui.font.glyphs = {{0x300A, kOpen}, {0x3000, kSpace}, {0xFF1A, kColon}, {0x300B, kClose},
                          {'T', kT},       {'A', kA},        {'B', 7},         {'C', kC}};
        // Ten equal advances cover codes 0 to 9, so each glyph used here is 18 wide.
        ui.font.advance.assign(10, 18);
    }
    // No real sound stands behind the busy mark that play sets, so the mark is taken off before
    // the Audio is stopped.
    ~SongFixture()
    {
        if (audio) {
            audio->streams[0].busy_id = 0;
            audio_stop(std::move(audio));
        }
    }

    // The Ui hears track as the music playing.
    void play(std::int32_t track)
    {
        // Started on the first call and kept, so a later call only changes the track.
        if (!audio)
            audio = audio_start("", AudioStartOptions{false, false});
        ASSERT_TRUE(audio);
        // Together these make the track count as the music: stream 0 is the music stream, it is
        // busy, and it carries the track number.
        audio->music_stream = 0;
        audio->streams[0].busy_id = 1;
        audio->streams[0].track = track;
        packs.ui().audio = audio.get();
    }

    std::size_t glyph_count()
    {
        std::size_t n = 0;
        for (const SpriteQuad& q : packs.ui().draw_list)
            n += q.key == kGlyphFontKey ? 1 : 0;
        return n;
    }

    ui_test::UiPacks packs;
    // Stays null until play is called; the tests without audio depend on that.
    std::unique_ptr<Audio> audio;
};

// A caption with a song ends in five spaces after the closing mark. For track 3 that makes 7 + 5 =
// 12 codes.
Codes song_caption_codes(std::initializer_list<std::int16_t> head)
{
    Codes codes(head);
    codes.insert(codes.end(), 5, kSpace);
    return codes;
}

TEST(UiSongCaption, TheCaptionOfEachTrack)
{
    SongFixture f;
    Ui& ui = f.packs.ui();
    // Track 3 has two rows and shows T and A from the first. Track 4 has no title, so its opening
    // mark is followed directly by the space and colon. Track 5 belongs to a jingle row and 9 to
    // no row, so both give the single space.
    const struct {
        std::int32_t track;
        Codes codes;
    } cases[] = {
        {3, song_caption_codes({kOpen, kT, kSpace, kColon, kA, kSpace, kClose})},
        {4, song_caption_codes({kOpen, kSpace, kColon, kC, kSpace, kClose})},
        {5, Codes{kSpace}},
        {9, Codes{kSpace}},
        {-1, Codes{kSpace}},
    };
    SongCaption caption;
    ui_show_song(ui, caption, 100, 30, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.track);
        // A leftover scroll shows that new text starts again from the beginning.
        caption.box.scroll = 9;
        ui_song_text(ui, caption, c.track);
        EXPECT_EQ(caption.track, c.track);
        EXPECT_EQ(caption.box.codes, c.codes);
        EXPECT_EQ(caption.box.scroll, 0);
        EXPECT_EQ(caption.box.x, 100);
        EXPECT_EQ(caption.box.y, 30);
        EXPECT_EQ(caption.box.clip_left, 100);
        EXPECT_EQ(caption.box.clip_top, 30);
        // The clip is 262 - 100 = 162 wide, which is nine cells of 18 although ten were asked for,
        // and one cell high, from 30 to 48.
        EXPECT_EQ(caption.box.clip_right, 262);
        EXPECT_EQ(caption.box.clip_bottom, 48);
    }
    EXPECT_EQ(ui.song_table.songs.size(), 3u) << "waves 3, 4 and the row without one";
    // The row without a wave is stored under -1, yet the caption for track -1 above is still the
    // single space.
    EXPECT_EQ(ui.song_table.songs.at(-1).title, "N");
}

// Without Audio the track is -1 from the start: one space, drawn on every update.
TEST(UiSongCaption, WithoutAudioASpaceIsDrawnEveryUpdate)
{
    SongFixture f;
    Ui& ui = f.packs.ui();
    SongCaption caption;
    ui_update_song(ui, caption);
    EXPECT_TRUE(ui.draw_list.empty()) << "not shown yet";
    ui_show_song(ui, caption, 0, 419, 23);
    EXPECT_TRUE(caption.shown);
    EXPECT_EQ(caption.track, -1);
    EXPECT_EQ(caption.box.codes, Codes{kSpace});
    for (int update = 0; update < 5; ++update) {
        ui.draw_list.clear();
        ui_update_song(ui, caption);
        EXPECT_GT(f.glyph_count(), 0u) << update;
        // Each drawing update adds one to the scroll, while a rebuild would set it back to 0.
        EXPECT_EQ(caption.box.scroll, update + 1) << "never rebuilt";
    }
    // The list was cleared before each update, so these are the quads of the fifth one alone.
    for (const SpriteQuad& q : ui.draw_list) {
        EXPECT_EQ(q.color, 0xFFFFFFFFu);
        EXPECT_EQ(q.blend, 263);
    }
    // Dropping the flag is enough to stop the drawing.
    caption.shown = false;
    ui.draw_list.clear();
    ui_update_song(ui, caption);
    EXPECT_TRUE(ui.draw_list.empty());
}

// A change of track rebuilds the caption on the next update, which draws nothing.
TEST(UiSongCaption, AChangeOfTrackRebuildsAndSkipsADraw)
{
    SongFixture f;
    Ui& ui = f.packs.ui();
    // The track has to be playing before the caption is shown. It is then built for track 4
    // straight away, and both updates below draw and scroll instead of rebuilding.
    f.play(4);
    SongCaption caption;
    ui_show_song(ui, caption, 0, 419, 23);
    EXPECT_EQ(caption.track, 4);
    ui_update_song(ui, caption);
    ui_update_song(ui, caption);
    EXPECT_GT(f.glyph_count(), 0u);
    EXPECT_EQ(caption.box.scroll, 2);

    f.play(3);
    // Without this the glyphs of the first two updates would be counted below.
    ui.draw_list.clear();
    ui_update_song(ui, caption);
    EXPECT_EQ(f.glyph_count(), 0u);
    EXPECT_EQ(caption.track, 3);
    EXPECT_EQ(caption.box.codes, song_caption_codes({kOpen, kT, kSpace, kColon, kA, kSpace, kClose}));
    EXPECT_EQ(caption.box.scroll, 0);
    ui_update_song(ui, caption);
    EXPECT_GT(f.glyph_count(), 0u);
}

// The caption of ten cells at x 100 on a screen without anchors: glyphs cut to 100..262.
TEST(UiSongCaption, TenCellsAtAHundredClipTo262)
{
    SongFixture f;
    Ui& ui = f.packs.ui();
    f.play(3);
    SongCaption caption;
    ui_show_song(ui, caption, 100, 30, 10);
    for (int update = 0; update < 40; ++update) {
        ui.draw_list.clear();
        ui_update_song(ui, caption);
        // An update that drew nothing would leave these extremes in place and fail both checks.
        float left = 1e9f;
        float right = -1e9f;
        for (const SpriteQuad& q : ui.draw_list) {
            left = std::min(left, q.x);
            right = std::max(right, q.x + q.w);
        }
        // Exact edges rule out two things at once: glyphs sticking out past the clip, and a gap at
        // either end while the text moves.
        EXPECT_EQ(left, 100.0f) << update;
        EXPECT_EQ(right, 262.0f) << update;
    }
}

// An unreadable music table is reported once; every caption is then the single space.
TEST(UiSongCaption, AMissingTableIsReadOnce)
{
    SongFixture f(false);
    Ui& ui = f.packs.ui();
    SongCaption caption;
    testing::internal::CaptureStderr();
    ui_song_text(ui, caption, 3);
    ui_song_text(ui, caption, 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no pack holds tables/music.sexp\n");
    // The table counts as built even after a failed read, and the second caption brings no second
    // message.
    EXPECT_TRUE(ui.song_table.built);
    EXPECT_EQ(caption.box.codes, Codes{kSpace});
}

} // namespace
