/*
 * Runs the movie step over made-up discs and checks the copied movies, the decoded WAV files, the
 * list, the manifest and the messages. movie_bytes has Python models encode an ADX sound and wrap
 * it in a program stream; the tests place the result through StreamsFixture and call run_movies.
 * Expected samples come from the model's own decoder, so the family's demuxing and decoding are
 * compared with separate code. The list is checked as text and then read back through
 * movie_load_list.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "audio/movie_list.h"
#include "audio_oracles.h"
#include "extract/audio/audio_streams.h"
#include "extract/audio/levels.h"
#include "streams_fixture.h"

namespace {

using audio_oracle::quoted;
using streams_test::StreamsFixture;

const char kMoviesHeader[] =
    ";; movie_files 0x25943C: the game's movies (MPEG-1 video, ADX sound) by movie number; "
    "written by gs_extract (tools/extract/audio_streams), see docs/assets.md\n";
// The manifest's line for the table itself, written whatever the disc holds.
const std::string kMovieTableLine = "(movie-table (table 0x25943c) (file \"audio/movies.sexp\"))";

// An ADX stream of the Python model's description, and a program stream carrying it in
// 0xC0 packets between video packets.
struct MovieBytes {
    std::string adx;
    std::string program;
};

// The steps must keep this order, since the mux description names s.adx by its path. The files are
// overwritten by the next call, so the results are returned as strings, and a test can hold
// several movies at once. Without sound the ADX is still encoded but not put into the program.
MovieBytes movie_bytes(StreamsFixture& f, const std::string& adx_json, bool with_sound = true)
{
    MovieBytes m;
    qt_test::write_file(f.dir / "adx.json", adx_json);
    audio_oracle::python_model("adx_model.py",
                               "encode " + quoted(f.dir / "s.adx") + " " + quoted(f.dir / "adx.json"));
    m.adx = qt_test::read_file(f.dir / "s.adx");
    std::string mux =
        R"([{"pack": 1}, {"system": 12}, {"packet": 224, "stamps": "pts", "payload": "000001b3aabb"})";
    if (with_sound)
        mux += R"(, {"packet": 192, "stamps": "pts", "buffer": true, "chunk": 700, "file": ")" +
               (f.dir / "s.adx").string() + R"("})";
    mux += R"(, {"pack": 1}, {"packet": 224, "payload": "ccdd"}])";
    qt_test::write_file(f.dir / "mux.json", mux);
    audio_oracle::python_model("pes_mux.py", quoted(f.dir / "mux.json") + " " + quoted(f.dir / "m.mpg") +
                                                 " " + quoted(f.dir / "want.bin"));
    m.program = qt_test::read_file(f.dir / "m.mpg");
    // want.bin is the sound as the muxer says it should be recovered. Comparing it with the
    // encoded ADX, or with nothing for a silent movie, checks the test data before the family sees
    // it.
    EXPECT_EQ(qt_test::read_file(f.dir / "want.bin"), with_sound ? m.adx : "");
    return m;
}

// Cuts the list into one string a movie, joining the indented continuation lines to their form.
// Lines before the first form, such as the header comment, are dropped.
std::vector<std::string> movie_lines(const std::string& text)
{
    std::vector<std::string> forms;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("(movie ", 0) == 0)
            forms.push_back(line + "\n");
        else if (!forms.empty())
            forms.back() += line + "\n";
    }
    return forms;
}

std::vector<std::int16_t> model_samples(StreamsFixture& f, const std::string& adx)
{
    qt_test::write_file(f.dir / "d.adx", adx);
    std::istringstream out(audio_oracle::python_model("adx_model.py", "decode " + quoted(f.dir / "d.adx")));
    std::vector<std::int16_t> samples;
    int v = 0;
    // Reading stops at the end of the text or at the first word that isn't a number, so a failed
    // model gives few or no samples, and the comparison then fails.
    while (out >> v)
        samples.push_back(std::int16_t(v));
    return samples;
}

} // namespace

// An empty name (a null pointer, or a path ending in a backslash) is no movie: it takes the
// missing road, and the empty names are told once, not once a row.
TEST(Movies, ElevenMissing)
{
    StreamsFixture f;
    // Row 0 has a name but no file and gets its own message. Row 4's path ends in a backslash and
    // the other rows have no path, so 1 to 10 share the second message.
    f.movie_path(0, "D:\\Media\\movie\\intro.sfd");
    f.movie_path(4, "D:\\Media\\movie\\");
    // Missing movies don't fail the step: the list is still written with its 11 rows.
    ASSERT_TRUE(f.run_movies());
    EXPECT_EQ(f.printed, "audio: 0 movies copied, 0 ADX tracks decoded\n");
    EXPECT_EQ(f.errors,
              "audio: movie intro.sfd is not on the disc\n"
              "audio: movie_files rows with an empty name, so no movie: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10\n");
    std::string want = kMoviesHeader;
    want += "(movie (index 0) (name \"intro.sfd\") (missing))\n";
    for (int i = 1; i < 11; ++i)
        want += "(movie (index " + std::to_string(i) + ") (name \"\") (missing))\n";
    EXPECT_EQ(f.read_out("audio/movies.sexp"), want);
    // A missing movie gets no manifest line, just its row in the list.
    EXPECT_EQ(f.manifest.entries, std::vector<std::string>{kMovieTableLine});
}

TEST(Movies, CopiedDecodedAndListed)
{
    StreamsFixture f;
    const MovieBytes looping = movie_bytes(
        f,
        R"({"channels": 2, "rate": 44100, "frames": 3001, "version": 4, "signature": 60, "loop": [1, 100, 2900]})");
    const MovieBytes plain =
        movie_bytes(f, R"({"channels": 1, "rate": 22050, "frames": 2205, "cutoff": 400})");
    const MovieBytes silent = movie_bytes(f, R"({"frames": 10})", false);
    const MovieBytes encrypted = movie_bytes(f, R"({"frames": 64, "flags": 8})");
    // The total of 641 is one more than the 640 frames encoded, and no end marker follows, so the
    // stream runs out before its declared length.
    const MovieBytes cut = movie_bytes(f, R"({"frames": 640, "total": 641, "end_marker": false})");
    // The table and the disc differ in case here. The lookup must still find the file; the copy
    // and the list keep the table's spelling, while the manifest's source shows the disc's.
    f.movie_path(0, "D:\\Media\\movie\\Intro.SFD");
    f.movie_file("intro.sfd", looping.program);
    f.movie_path(1, "plain.sfd");
    f.movie_file("plain.sfd", plain.program);
    f.movie_path(2, "D:\\a\\b\\video_only.sfd");
    f.movie_file("video_only.sfd", silent.program);
    f.movie_path(3, "x\\locked.sfd");
    f.movie_file("locked.sfd", encrypted.program);
    f.movie_path(4, "x\\cut.sfd");
    f.movie_file("cut.sfd", cut.program);
    f.movie_path(5, "x\\gone.sfd");
    ASSERT_TRUE(f.run_movies()) << f.errors;
    // The three movies whose sound can't be read count as copied but not as decoded, and they
    // don't fail the step.
    EXPECT_EQ(f.printed, "audio: 5 movies copied, 2 ADX tracks decoded\n");
    EXPECT_NE(
        f.errors.find("audio: video_only.sfd: no ADX stream\naudio: locked.sfd: encrypted ADX (flags 8)\n"
                      "audio: cut.sfd: ADX stream ends early\naudio: movie gone.sfd is not on the disc\n"),
        std::string::npos)
        << f.errors;

    EXPECT_EQ(f.read_out("movies/Intro.SFD"), looping.program);
    EXPECT_EQ(f.read_out("movies/plain.sfd"), plain.program);
    EXPECT_EQ(f.read_out("movies/locked.sfd"), encrypted.program) << "an unread sound keeps the copy";
    const std::vector<std::int16_t> loop_samples = model_samples(f, looping.adx);
    const std::vector<std::int16_t> plain_samples = model_samples(f, plain.adx);
    std::istringstream fields(
        audio_oracle::python_model("wav_fields.py", quoted(f.out("audio/adx/Intro.wav"))));
    std::string header;
    // The first line holds the format fields and must be taken off before the loop below reads the
    // samples. 3001 frames means that the loop isn't played out in the WAV; its points appear in
    // the list alone.
    std::getline(fields, header);
    EXPECT_EQ(header, "2 44100 2 3001");
    std::vector<std::int16_t> written;
    for (int v = 0; fields >> v;)
        written.push_back(std::int16_t(v));
    EXPECT_EQ(written, loop_samples);

    const std::vector<std::string> forms = movie_lines(f.read_out("audio/movies.sexp"));
    ASSERT_EQ(forms.size(), 11u);
    EXPECT_EQ(forms[0],
              "(movie (index 0) (name \"Intro.SFD\") (file \"movies/Intro.SFD\")\n"
              "  (audio (file \"audio/adx/Intro.wav\") (format adx) (rate 44100) (channels 2) (frames 3001) "
              "(seconds 0.068)\n    (adx-version 4) (cutoff 500) (adx-bytes " +
                  std::to_string(looping.adx.size()) + ") (loop (start 100) (end 2900)) " +
                  extract::write_peak_db(extract::measure_peak_level(loop_samples)) + "))\n");
    EXPECT_EQ(forms[1],
              "(movie (index 1) (name \"plain.sfd\") (file \"movies/plain.sfd\")\n"
              "  (audio (file \"audio/adx/plain.wav\") (format adx) (rate 22050) (channels 1) (frames 2205) "
              "(seconds 0.100)\n    (adx-version 3) (cutoff 400) (adx-bytes " +
                  std::to_string(plain.adx.size()) + ") (loop none) " +
                  extract::write_peak_db(extract::measure_peak_level(plain_samples)) + "))\n");
    // An unread sound leaves the movie's row with its file and gives the reason in place of the
    // audio form.
    EXPECT_EQ(forms[2], "(movie (index 2) (name \"video_only.sfd\") (file \"movies/video_only.sfd\") "
                        "(audio-unread \"no ADX stream\"))\n");
    EXPECT_EQ(forms[3], "(movie (index 3) (name \"locked.sfd\") (file \"movies/locked.sfd\") "
                        "(audio-unread \"encrypted ADX (flags 8)\"))\n");
    EXPECT_EQ(forms[4], "(movie (index 4) (name \"cut.sfd\") (file \"movies/cut.sfd\") "
                        "(audio-unread \"ADX stream ends early\"))\n");
    EXPECT_EQ(forms[5], "(movie (index 5) (name \"gone.sfd\") (missing))\n");
    EXPECT_FALSE(std::filesystem::exists(f.out("audio/adx/locked.wav")));
    // Movies 2, 3 and 4 are copied, yet they have no line here: the manifest lists the two movies
    // with a decoded sound, then the table.
    EXPECT_EQ(f.manifest.entries,
              (std::vector<std::string>{"(movie (index 0) (source \"Media/movie/intro.sfd\") (file "
                                        "\"movies/Intro.SFD\") (audio \"audio/adx/Intro.wav\"))",
                                        "(movie (index 1) (source \"Media/movie/plain.sfd\") (file "
                                        "\"movies/plain.sfd\") (audio \"audio/adx/plain.wav\"))",
                                        kMovieTableLine}));

    // The movie player's reader takes every field it uses.
    std::vector<MovieEntry> list;
    ASSERT_TRUE(movie_load_list(list, f.context.out_dir));
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[0].name, "Intro.SFD");
    // The list stores paths relative to the output folder, and the reader puts that folder in
    // front.
    EXPECT_EQ(list[0].file, f.context.out_dir + "/movies/Intro.SFD");
    EXPECT_EQ(list[0].audio, f.context.out_dir + "/audio/adx/Intro.wav");
    // The reader gets the list's three decimals, 0.068, and not 3001 / 44100 = 0.06805, which
    // would miss the tolerance.
    EXPECT_NEAR(list[0].seconds, 0.068, 1e-6);
    EXPECT_EQ(list[1].audio, f.context.out_dir + "/audio/adx/plain.wav");
    EXPECT_NEAR(list[1].seconds, 0.1, 1e-6);
    EXPECT_EQ(list[2].file, f.context.out_dir + "/movies/video_only.sfd");
    // An unread sound reaches the player as an empty audio path, with the movie file still set.
    EXPECT_EQ(list[2].audio, "");
    EXPECT_EQ(list[5].name, "gone.sfd");
}

TEST(Movies, FailuresEndTheStep)
{
    struct Case {
        const char* what;
        bool empty_movie;
        const char* blocked; // an output path made a folder
        const char* error;
    };
    // Movie a is good in each case, and the fault lies in movie b or in the list, so the checks
    // can tell what was written before the failure from what wasn't.
    const Case cases[] = {
        {"an empty movie", true, nullptr, "audio: can't copy b.sfd\n"},
        {"an uncopied movie", false, "movies/b.sfd", "audio: can't copy b.sfd\n"},
        {"an unwritten WAV", false, "audio/adx/b.wav", "audio: can't write audio/adx/b.wav\n"},
        {"an unwritten list", false, "audio/movies.sexp", ""},
    };
    for (const Case& c : cases) {
        StreamsFixture f;
        const MovieBytes m = movie_bytes(f, R"({"frames": 100})");
        f.movie_path(0, "a.sfd");
        f.movie_file("a.sfd", m.program);
        f.movie_path(1, "b.sfd");
        f.movie_file("b.sfd", c.empty_movie ? "" : m.program);
        if (c.blocked)
            std::filesystem::create_directories(f.out(c.blocked));
        EXPECT_FALSE(f.run_movies()) << c.what;
        // Compares the end of the messages, as earlier ones may precede the error. The size test
        // matters because the unsigned subtraction would wrap on a shorter text and substr would
        // throw. An empty expected error matches whatever was printed.
        EXPECT_EQ(f.errors.substr(
                      f.errors.size() < std::strlen(c.error) ? 0 : f.errors.size() - std::strlen(c.error)),
                  c.error)
            << c.what << ": " << f.errors;
        EXPECT_EQ(f.printed, "") << c.what;
        EXPECT_EQ(f.read_out("movies/a.sfd"), m.program) << c.what << ": what was written stays";
        EXPECT_TRUE(std::filesystem::exists(f.out("audio/adx/a.wav"))) << c.what;
        // The list is written after the movies, so an earlier failure leaves none. In the last
        // case the path exists as a folder, which is why the test asks for a regular file.
        EXPECT_EQ(std::filesystem::is_regular_file(f.out("audio/movies.sexp")), false) << c.what;
    }
}
