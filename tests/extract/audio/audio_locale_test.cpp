// The files are the same bytes whatever the process's number locale.

#include <gtest/gtest.h>

#include <cstring>

#include "audio_oracles.h"
#include "extract/audio/levels.h"
#include "extract/audio/reverb_table.h"
#include "extract/audio/volume_table.h"
#include "se_bank_fixture.h"
#include "streams_fixture.h"
#include "support/comma_decimal_locale.h"

namespace {

// The bank index, reverb table and volume table text of one run.
std::string audio_locale_run()
{
    // A new fixture on each call, so the second run cannot pick up files left by the first. The
    // inputs are constants, which leaves the locale as the one thing that differs between the
    // runs.
    se_bank_test::SeBankFixture f;
    f.bank(1920, "se_battle", R"({"cues": [{"blocks": 3}, {"blocks": 2, "fact": 100, "rate": 32000}]})");
    EXPECT_TRUE(f.run(1920, 1));
    std::string out = f.index("se_battle");
    const std::uint32_t entries[8] = {0x736BF, 0x73B8E, 0x74020, 0x742A8, 0x736BF, 0x736BF, 0x74020, 0x73B8E};
    // The section has to get its size before the copy below: the eight words go to 0x840 and end
    // at 0x860, well inside the 0x1000 bytes.
    f.disc.xbe.bytes.assign(0x1000, 0);
    f.disc.xbe.sections.push_back({"DATA", 0x22E000, 0x1000, 0, 0x1000});
    std::memcpy(f.disc.xbe.bytes.data() + 0x840, entries, sizeof entries);
    EXPECT_TRUE(extract::write_reverb_table(f.disc, f.context, f.manifest));
    EXPECT_TRUE(extract::write_volume_table(f.disc, f.context, f.manifest));
    out += qt_test::read_file(f.out("audio/reverb.sexp"));
    out += qt_test::read_file(f.out("audio/volume.sexp"));
    out += extract::write_peak_db(extract::measure_peak_level(std::vector<std::int16_t>{1, -3, 32767}));
    return out;
}

} // namespace

TEST(AudioLocale, CommaDecimalLocaleGivesTheSameBytes)
{
    const std::string plain = audio_locale_run();
    // These two searches prove that the text holds fractions at all; without them, two outputs
    // free of decimals would compare equal and show nothing. 1.49000001 is the float nearest 1.49
    // at nine significant digits.
    EXPECT_NE(plain.find("(seconds 0.009)"), std::string::npos);
    EXPECT_NE(plain.find("(decay-time 1.49000001)"), std::string::npos);
    // Created after the plain run, since from here to the end of the test the process may format
    // numbers with a comma.
    qt_test::CommaDecimalLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no comma-decimal locale could be made";
    char probe[16];
    // Confirms that printf really follows the new locale. If it did not, the second run would
    // merely repeat the first and the comparison would pass for nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");
    EXPECT_EQ(audio_locale_run(), plain);
}

namespace {

// The music and movie lists of one run with one track and one movie.
std::string streams_locale_run()
{
    streams_test::StreamsFixture f;
    streams_test::SourceWav wav;
    // Both runs pass the same fixed arguments, as the comparison relies on getting the same
    // samples twice.
    wav.data = streams_test::random_pcm(2000, 9);
    f.music_name(0, "m.wav");
    f.sound_file("m.wav", wav.build());
    qt_test::write_file(f.dir / "adx.json", R"({"channels": 2, "rate": 32000, "frames": 777})");
    audio_oracle::python_model("adx_model.py", "encode " + audio_oracle::quoted(f.dir / "s.adx") + " " +
                                                   audio_oracle::quoted(f.dir / "adx.json"));
    // The ADX stream has to be encoded before the muxer wraps it into the movie file. The path
    // goes into the JSON unescaped, so it must hold no quotes or backslashes.
    qt_test::write_file(f.dir / "mux.json", R"([{"packet": 192, "chunk": 500, "file": ")" +
                                                (f.dir / "s.adx").string() + R"("}])");
    audio_oracle::python_model("pes_mux.py", audio_oracle::quoted(f.dir / "mux.json") + " " +
                                                 audio_oracle::quoted(f.dir / "game/Media/movie/a.sfd") +
                                                 " " + audio_oracle::quoted(f.dir / "want.bin"));
    f.movie_path(0, "a.sfd");
    EXPECT_TRUE(f.run_music()) << f.errors;
    EXPECT_TRUE(f.run_movies()) << f.errors;
    return f.read_out("audio/music.sexp") + f.read_out("audio/movies.sexp");
}

} // namespace

TEST(AudioLocale, CommaDecimalLocaleGivesTheSameStreamLists)
{
    const std::string plain = streams_locale_run();
    EXPECT_NE(plain.find("(seconds 0.023)"), std::string::npos) << plain;
    // The movie's length comes from its audio: 777 frames at 32000 per second are 0.02428 seconds,
    // printed with three decimals as 0.024.
    EXPECT_NE(plain.find("(seconds 0.024)"), std::string::npos) << plain;
    EXPECT_NE(plain.find("(peak-db -"), std::string::npos);
    qt_test::CommaDecimalLocale comma;
    // Without such a locale the comparison is skipped, but the checks on the plain output above
    // have already run.
    if (!comma.active())
        GTEST_SKIP() << "no comma-decimal locale could be made";
    EXPECT_EQ(streams_locale_run(), plain);
}
