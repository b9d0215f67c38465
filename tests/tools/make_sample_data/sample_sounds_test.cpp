/*
 * Checks the made-up sounds from two sides: the text that level_clause gives for raw samples, and
 * the banks, music table and movie table as the audio code loads them. The second test fills one
 * Audio object from the shared sample folder, compares what it loaded with the files on disk, and
 * has sox measure pitch and length. Without sox that test is skipped at the first menu cue, so its
 * music and movie checks don't run either.
 */
#include "make_sample_data/sample_sounds.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio.h"
#include "audio/audio_tables.h"
#include "audio/movie_list.h"
#include "audio/sound_bank.h"
#include "audio/sound_banks.h"
#include "support/shared_sample_data.h"

namespace {

// One row of the level table: the 16-bit samples and the exact clause expected for them.
struct LevelCase {
    std::vector<std::int16_t> samples;
    const char* clause;
};

TEST(SampleSounds, LevelClauses)
{
    // Levels are relative to 32768: 16384 is half of it, and 20*log10(0.5) gives -6.02. For
    // {32766, 0} the peak is almost full, but the mean square is halved, which gives -3.01. A
    // sample of 32767 falls just short of full scale, so it rounds to -0.00 with its sign kept,
    // while -32768 gives 0.00. Both of these extremes count as clipped; 32766 doesn't, and then
    // the clipped part is left out.
    const LevelCase cases[] = {
        {{}, "(silent)"},
        {{0, 0, 0}, "(silent)"},
        {{-32768}, "(peak-db 0.00) (rms-db 0.00) (clipped 1)"},
        {{32767}, "(peak-db -0.00) (rms-db -0.00) (clipped 1)"},
        {{32766, 0}, "(peak-db -0.00) (rms-db -3.01)"},
        {{16384}, "(peak-db -6.02) (rms-db -6.02)"},
        {{1}, "(peak-db -90.31) (rms-db -90.31)"},
        // Stereo counts samples, not frames; a clipped sample in one channel counts once.
        {{32767, -32768, 32767, -32768}, "(peak-db 0.00) (rms-db -0.00) (clipped 4)"},
    };
    for (const LevelCase& c : cases) {
        EXPECT_EQ(level_clause(c.samples), c.clause) << c.samples.size();
    }
}

// What sox measures of a file ("Rough   frequency:" and the like), or "" when it can't run.
std::string sox_stat(const std::filesystem::path& file)
{
    // The stat effect reports on standard error, so that is joined to the pipe; -n means no output
    // file is written.
    const std::string command = "sox '" + file.string() + "' -n stat 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string out;
    std::array<char, 256> chunk{};
    // A line longer than the 255 characters that fit in the chunk arrives in pieces, and appending
    // them restores it.
    while (std::fgets(chunk.data(), int(chunk.size()), pipe) != nullptr)
        out += chunk.data();
    // A failing exit status discards the text, so a missing sox and an unreadable file look the
    // same to the caller.
    return pclose(pipe) == 0 ? out : std::string();
}

// Takes the number after the first colon that follows the name: "Length (seconds):  0.100000"
// gives 0.1. A name that isn't found gives -1.0, which the pitch and length checks reject.
double sox_value(const std::string& stat, const std::string& name)
{
    const std::size_t at = stat.find(name);
    return at == std::string::npos ? -1.0 : std::stod(stat.substr(stat.find(':', at) + 1));
}

// The front end's banks, the music table and the movie table as the sound engine reads them:
// the menu cues sound at pitches sox tells apart, every other cue is silent, the title's
// track is there and every movie names a file that is not.
TEST(SampleSounds, TheMenuBanksMusicAndMoviesReadAsTheEngineReadsThem)
{
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    const std::string folder = data.string();

    auto audio = std::make_unique<Audio>();
    // Set before the loads below, which are given no folder of their own.
    audio->data_dir = folder;
    for (const char* name : {"sys", "battle", "battle_old", "battle_player"}) {
        SoundBank bank;
        ASSERT_TRUE(audio_load_bank(*audio, name, bank)) << name;
        EXPECT_EQ(int(bank.cues.size()), kSampleMenuBankCues) << name;
    }
    SoundBank sys;
    ASSERT_TRUE(audio_load_bank(*audio, "sys", sys));
    double last_pitch = 0.0;
    for (int cue = 0; cue < kSampleMenuBankCues; ++cue) {
        SCOPED_TRACE(cue);
        const std::string file = folder + "/audio/se/sys/" + std::to_string(cue) + ".wav";
        const bool menu = std::find(std::begin(kSampleMenuCues), std::end(kSampleMenuCues), cue) !=
                          std::end(kSampleMenuCues);
        // The file on disk and the loaded bank must agree: a menu cue has both a wave file and
        // has_wave set, and a silent cue has neither.
        EXPECT_EQ(std::filesystem::exists(file), menu);
        EXPECT_EQ(sys.cues[std::size_t(cue)].has_wave != 0, menu);
        if (!menu)
            continue;
        const std::string stat = sox_stat(file);
        if (stat.empty())
            GTEST_SKIP() << "sox is not installed";
        const double pitch = sox_value(stat, "Rough   frequency");
        // Each menu cue must sound more than 40 Hz above the one before, so the pitches rise with
        // the cue number; the first is measured against 0.
        EXPECT_GT(pitch, last_pitch + 40.0) << stat;
        EXPECT_NEAR(sox_value(stat, "Length (seconds)"), 0.1, 0.001) << stat;
        last_pitch = pitch;
    }

    audio_load_music_table(*audio);
    for (int track = 0; track < int(audio->music_files.size()); ++track) {
        SCOPED_TRACE(track);
        // The title's track is the only one with a file; the others keep their places in the table
        // with empty names.
        EXPECT_EQ(audio->music_files[std::size_t(track)].empty(), track != kSampleTitleTrack);
    }
    const std::string title = audio->music_files[std::size_t(kSampleTitleTrack)];
    EXPECT_NEAR(sox_value(sox_stat(title), "Rough   frequency"), kSampleTitleTone, 10.0);

    std::vector<MovieEntry> movies;
    ASSERT_TRUE(movie_load_list(movies, folder));
    ASSERT_EQ(int(movies.size()), movie_slot_count);
    for (const MovieEntry& movie : movies) {
        // A name must be present even though its file must not exist, so a missing movie can be
        // told from an empty row.
        EXPECT_FALSE(movie.file.empty());
        EXPECT_FALSE(std::filesystem::exists(movie.file)) << movie.file;
        EXPECT_FALSE(std::filesystem::exists(movie.audio)) << movie.audio;
    }
}

} // namespace
