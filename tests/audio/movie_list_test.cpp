/*
 * Writes small row files into a temporary folder, loads them, and compares the lists and the log
 * with what the rows should give. Both loaders take the data folder's path and find their own file
 * below it. They treat bad input differently: the movie loader passes over rows it can't use and
 * logs a failed read, while the subtitle loader stops at the first unusable row and logs nothing.
 * Lists handed in already filled show whether a load replaces them or leaves them alone.
 */
#include "audio/movie_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_test_kit.h"
#include "support/test_support.h"

namespace {

// Ten ordinary rows for slots 0 to 10 but the one given.
std::string movie_rows_but(int left_out)
{
    // With -1 no index matches, so all eleven rows come out.
    std::string text;
    for (int i = 0; i < movie_slot_count; ++i) {
        if (i != left_out) {
            text += "(movie (index " + std::to_string(i) + ") (name \"m" + std::to_string(i) +
                    "\") (file \"movies/m" + std::to_string(i) + ".mpg\") (audio (file \"movies/m" +
                    std::to_string(i) + ".wav\") (format pcm) (seconds 12.5)))\n";
        }
    }
    return text;
}

// Rows 3, 4 and 5 are taken; 11 and -1 lie outside slots 0 to 10, one row has no index and the
// song row has another head. Hence "3 of the 11" in the log: row 5 counts although it names no
// file.
TEST(MovieList, ReadsTheSlotsAndTheirSound)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "audio/movies.sexp",
                        "; the movies\n(movie (index 3) (name logo) (file \"movies/logo.mpg\")\n"
                        "  (audio (file \"movies/logo.wav\") (rate 48000) (seconds 7.25) (loop 0)))\n"
                        "(movie (index 4) (file \"movies/quiet.mpg\"))\n"
                        "(movie (index 5) (name lost) (missing))\n"
                        "(movie (index 11) (file \"movies/x.mpg\"))\n"
                        "(movie (index -1) (file \"movies/y.mpg\"))\n"
                        "(movie (name \"no index\") (file \"movies/z.mpg\"))\n"
                        "(song (index 6) (file \"movies/s.mpg\"))\n");
    std::vector<MovieEntry> list;
    audio_test::LogCapture log;
    ASSERT_TRUE(movie_load_list(list, dir.path().string()));
    std::string data = dir.path().string();
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[3].name, "logo");
    EXPECT_EQ(list[3].file, data + "/movies/logo.mpg");
    EXPECT_EQ(list[3].audio, data + "/movies/logo.wav");
    EXPECT_DOUBLE_EQ(list[3].seconds, 7.25);
    // No sound: plays silent.
    EXPECT_EQ(list[4].file, data + "/movies/quiet.mpg");
    EXPECT_EQ(list[4].audio, "");
    EXPECT_EQ(list[4].seconds, 0.0);
    // Missing from the disc: a slot without a file to play.
    EXPECT_EQ(list[5].name, "lost");
    // The data folder is put in front even of an absent file name, so this slot differs from an
    // untouched one, whose file is empty. The player gives the two different messages.
    EXPECT_EQ(list[5].file, data + "/");
    // Slots no row filled stay empty; other heads and indexes are passed over.
    EXPECT_EQ(list[6].file, "");
    EXPECT_EQ(list[0].file, "");
    EXPECT_EQ(log.take(),
              std::vector<std::string>{"movie: " + data + "/audio/movies.sexp has 3 of the 11 movies"});
}

// The message counts rows taken, not slots filled: eleven rows and the repeated 3 make 12. It is
// logged although every slot is filled, and the load still succeeds.
TEST(MovieList, ARepeatedIndexWinsAndCountsAgain)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "audio/movies.sexp",
                        movie_rows_but(-1) + "(movie (index 3) (name again) (file \"movies/again.mpg\"))\n");
    std::vector<MovieEntry> list;
    audio_test::LogCapture log;
    ASSERT_TRUE(movie_load_list(list, dir.path().string()));
    std::string data = dir.path().string();
    EXPECT_EQ(list[3].name, "again");
    EXPECT_EQ(list[3].file, data + "/movies/again.mpg");
    // The second row has no sound of its own: the first one's stays.
    EXPECT_EQ(list[3].audio, data + "/movies/m3.wav");
    EXPECT_DOUBLE_EQ(list[3].seconds, 12.5);
    EXPECT_EQ(list[10].file, data + "/movies/m10.mpg");
    EXPECT_EQ(log.take(),
              std::vector<std::string>{"movie: " + data + "/audio/movies.sexp has 12 of the 11 movies"});

    // Eleven rows: no message.
    qt_test::write_file(dir / "audio/movies.sexp", movie_rows_but(-1));
    ASSERT_TRUE(movie_load_list(list, data));
    // The take above emptied the capture, so this one speaks for the second load alone.
    EXPECT_TRUE(log.take().empty());
}

// A false result doesn't always mean an unchanged list: an unreadable file leaves it as it was,
// but a readable one without a usable row replaces it with eleven reset slots.
TEST(MovieList, UnreadableListIsReportedAndKept)
{
    qt_test::TempDir dir;
    std::string data = dir.path().string();
    std::vector<MovieEntry> list(2, MovieEntry{"kept", "k.mpg", "", 0.0});
    audio_test::LogCapture log;
    EXPECT_FALSE(movie_load_list(list, data));
    EXPECT_EQ(list.size(), 2u);
    // One closing bracket is short, so the whole text is refused, even the fields that are
    // complete. A missing and a broken file give the same log line.
    qt_test::write_file(dir / "audio/movies.sexp", "(movie (index 1) (file \"a.mpg\")");
    EXPECT_FALSE(movie_load_list(list, data));
    EXPECT_EQ(list[0].name, "kept");
    std::string line = "movie: can't read " + data + "/audio/movies.sexp";
    EXPECT_EQ(log.take(), (std::vector<std::string>{line, line}));

    // Read, but no row taken: the slots are reset and the count said.
    qt_test::write_file(dir / "audio/movies.sexp", "(movie (index 12))\n");
    EXPECT_FALSE(movie_load_list(list, data));
    EXPECT_EQ(list.size(), 11u);
    EXPECT_EQ(log.take(),
              std::vector<std::string>{"movie: " + data + "/audio/movies.sexp has 0 of the 11 movies"});
}

// Rows before the unusable one are kept and the load returns true, even when none are left. In the
// first case the row at 300 is well formed but comes after the one without an end, so it is lost;
// the note row has another head and stops nothing.
TEST(MovieSubtitles, RowsUntilTheFirstWithoutAUsableTime)
{
    struct SubtitleCase {
        const char* name;
        std::string text;
        std::vector<Subtitle> expected;
    };
    const SubtitleCase cases[] = {
        {"two rows and one without end",
         "(subtitle (start 30) (end 90) (text \"First line\"))\n(note (start 1))\n"
         "(subtitle (start 100) (end 160) (text bare))\n(subtitle (start 200) (text \"no end\"))\n"
         "(subtitle (start 300) (end 360) (text \"after\"))\n",
         {{30, 90, "First line"}, {100, 160, "bare"}}},
        {"no text", "(subtitle (end 20) (start 10))\n", {{10, 20, ""}}},
        {"negative start", "(subtitle (start 1) (end 2))\n(subtitle (start -5) (end 9))\n", {{1, 2, ""}}},
        {"not an integer", "(subtitle (start 1.5) (end 9))\n", {}},
        {"beyond 32 bits", "(subtitle (start 1) (end 4294967296))\n", {}},
    };
    for (const SubtitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        qt_test::TempDir dir;
        qt_test::write_file(dir / "tables/ending_subtitles.sexp", c.text);
        // The old row has to go in every case, also where no row is expected and the size must be
        // 0.
        std::vector<Subtitle> list{{1, 2, "old"}};
        ASSERT_TRUE(movie_load_subtitles(list, dir.path().string()));
        ASSERT_EQ(list.size(), c.expected.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].start, c.expected[i].start);
            EXPECT_EQ(list[i].end, c.expected[i].end);
            EXPECT_EQ(list[i].text, c.expected[i].text);
        }
    }
}

// Here a quote is never closed, so the text can't be parsed at all. That returns false and
// replaces nothing, whereas a parsed file with a bad row returns true with a shorter list.
TEST(MovieSubtitles, MissingOrBrokenFileSaysNothingAndKeepsTheList)
{
    qt_test::TempDir dir;
    std::vector<Subtitle> list{{1, 2, "old"}};
    audio_test::LogCapture log;
    EXPECT_FALSE(movie_load_subtitles(list, dir.path().string()));
    qt_test::write_file(dir / "tables/ending_subtitles.sexp", "(subtitle (start 1) (end \"2)");
    EXPECT_FALSE(movie_load_subtitles(list, dir.path().string()));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, "old");
    EXPECT_TRUE(log.take().empty());
}

} // namespace
