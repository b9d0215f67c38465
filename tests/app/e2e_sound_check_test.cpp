// The disk-sound check itself, on made-up recordings: a sound on its update passes with or
// without the silence SDL's device thread may write before the game's first frame, and a
// sound an update or two late fails with that silence allowed for.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Feeds the Python sound checker recordings whose right answer is known and compares its exit
// status, 0 for a pass and 1 for a fail. write_recording makes a raw file from a lead-in, a
// silence and a tone, and sound_check_run hands it to the checker's "onset" or "same" mode.
// Positions count stereo frames at 48000 Hz, so one of 60 updates a second is 800 frames.
constexpr int kCheckUpdateFrames = 800;
// Longer than an update and no multiple of one, so a lead-in moves the tone off the update grid:
// 1024 is one update and 224 frames.
constexpr int kCheckDeviceFrames = 1024;
// Frame 24000, the start of update 30 counted from 0, half a second in.
constexpr int kCheckOnset = 30 * kCheckUpdateFrames;

// lead frames of the device's silence, then the game's: silence up to onset and a tone from
// there to the end of frames.
void write_recording(const fs::path& path, int lead, int onset, int frames, float pitch = 440.0f)
{
    // Two interleaved floats a frame, zeroed so that lead-in and silence need no writing. With
    // lead 1024 and onset 24000 the tone starts at sample 2 * 25024 = 50048.
    std::vector<float> samples(std::size_t(2 * (lead + frames)), 0.0f);
    for (int i = onset; i < frames; ++i) {
        // The + 1 makes the first tone frame non-zero, about 0.029 at 440 Hz; sin(0) would add one
        // more silent frame and shift the onset.
        const float s = 0.5f * std::sin(6.2831853f * pitch * float(i - onset + 1) / 48000.0f);
        samples[std::size_t(2 * (lead + i))] = s;
        samples[std::size_t(2 * (lead + i) + 1)] = s;
    }
    qt_test::write_file(
        path, std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)));
}

int sound_check_run(const std::string& arguments, std::string& out)
{
    // The quotes keep paths with spaces whole in the shell; callers quote the recordings' paths
    // themselves.
    return e2e::e2e_shell(std::string("'") + QT_APP_PYTHON + "' '" + QT_E2E_SOUND_CHECK + "' " + arguments,
                          out);
}

TEST(E2eSoundCheck, AnOnsetIsFoundOnItsUpdateAfterTheDevicesLeadIn)
{
    struct Case {
        const char* what;
        int lead;
        int onset;
        int status;
    };
    // Position in the file alone can't decide: with two buffers of lead-in the tone starts at
    // frame 26048 and passes, while two updates late without one starts at 25600 and fails.
    const Case cases[] = {
        {"on its update", 0, kCheckOnset, 0},
        {"after one device buffer of lead-in", kCheckDeviceFrames, kCheckOnset, 0},
        {"after two device buffers of lead-in", 2 * kCheckDeviceFrames, kCheckOnset, 0},
        {"an update early", 0, kCheckOnset - kCheckUpdateFrames, 1},
        {"an update late", 0, kCheckOnset + kCheckUpdateFrames, 1},
        {"two updates late", 0, kCheckOnset + 2 * kCheckUpdateFrames, 1},
        {"an update late after a lead-in", kCheckDeviceFrames, kCheckOnset + kCheckUpdateFrames, 1},
        {"two updates late after a lead-in", kCheckDeviceFrames, kCheckOnset + 2 * kCheckUpdateFrames, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qt_test::TempDir dir;
        const fs::path raw = dir / "sound.raw";
        // The game's part is 32000 frames in each row, so even the latest onset leaves 8 updates
        // of tone.
        write_recording(raw, c.lead, c.onset, kCheckOnset + 10 * kCheckUpdateFrames);
        std::string out;
        // The checker is told the expected onset, not the row's own, and the exact status is
        // compared, so a failure with another code doesn't pass for a detected fault.
        EXPECT_EQ(sound_check_run("onset '" + raw.string() + "' " + std::to_string(kCheckOnset) + " " +
                                      std::to_string(kCheckUpdateFrames),
                                  out),
                  c.status)
            << out;
    }
}

TEST(E2eSoundCheck, TwoRecordingsAgreeWhateverLeadInEachHasButNotWhenTheirSoundsDiffer)
{
    struct Case {
        const char* what;
        int second_lead;
        float second_pitch;
        int status;
    };
    // Both pitches share onset and loudness. Over the tone's 8000 frames, 450 Hz gains about 1.7
    // cycles on 440 Hz, so the waves clearly part.
    const Case cases[] = {
        {"the same sound", 0, 440.0f, 0},
        {"the same sound after a device buffer of lead-in", kCheckDeviceFrames, 440.0f, 0},
        {"another sound", 0, 450.0f, 1},
        {"another sound after a lead-in", kCheckDeviceFrames, 450.0f, 1},
    };
    const int frames = kCheckOnset + 10 * kCheckUpdateFrames;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qt_test::TempDir dir;
        write_recording(dir / "a.raw", 0, kCheckOnset, frames);
        write_recording(dir / "b.raw", c.second_lead, kCheckOnset, frames, c.second_pitch);
        std::string out;
        // The length and onset passed count the game's frames without the lead-in, so they are the
        // same for all rows.
        EXPECT_EQ(sound_check_run("same '" + (dir / "a.raw").string() + "' '" + (dir / "b.raw").string() +
                                      "' " + std::to_string(frames) + " " + std::to_string(kCheckOnset),
                                  out),
                  c.status)
            << out;
    }
}

} // namespace
