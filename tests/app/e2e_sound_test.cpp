// The fight's sound as a player hears it: the real program on SDL's disk driver, which
// writes what the device plays to a file, checked by numpy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "audio/wav_file.h"
#include "e2e_run.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The cues of the fight's three banks (slots 1 to 3) that have a wave: the muzzle cues, and
// the player's dash cue, the first the sample fight plays. Every other cue is silent, so
// anything heard before the first of them starts is a fault.
const std::vector<int> kSoundShotCues[3] = {
    {31, 32, 33, 35, 36, 37}, {0, 2}, {22, 23, 24, 25, 27, 28, 29, 44, 48}};
constexpr const char* kSoundBankNames[3] = {"battle", "battle_old", "battle_player"};
constexpr int kSoundBankCues = 50;
constexpr int kSoundCraftCue = 47;

// A 0.1 s placed tone of 22,050 Hz samples for each of those cues; the others have no wave.
// With craft, the supply craft's loop (cue 47 of the battle bank, started as the fight is set
// up) sounds too: a versus fight mutes the other fight banks, so it is what that fight plays.
void sound_write_fight_banks(const fs::path& data, bool craft)
{
    constexpr int kRate = 22050;
    for (int b = 0; b < 3; ++b) {
        std::string bank = "(se-bank (name \"" + std::string(kSoundBankNames[b]) + "\")";
        for (int cue = 0; cue < kSoundBankCues; ++cue) {
            bank += "\n  (cue (index " + std::to_string(cue) + ") (voices 4)";
            bool shot = craft && b == 0 && cue == kSoundCraftCue;
            for (const int c : kSoundShotCues[b])
                shot = shot || c == cue;
            if (shot) {
                const std::string file =
                    "audio/se/" + std::string(kSoundBankNames[b]) + "/" + std::to_string(cue) + ".wav";
                std::string samples;
                for (int i = 0; i < kRate / 10; ++i) {
                    const double s =
                        0.5 * std::sin(2.0 * std::numbers::pi * (300.0 + 10.0 * cue) * i / kRate);
                    const auto v = std::uint16_t(std::int16_t(std::lround(s * 32767.0)));
                    samples += char(v & 0xFF);
                    samples += char(v >> 8);
                }
                qt_test::write_file(data / file, wav_file_bytes(samples, 1, kRate, 16));
                bank += " (is3d 1) (channels 1) (rate 22050) (file \"" + file + "\")";
            }
            bank += ")";
        }
        qt_test::write_file(data / "audio/se" / (std::string(kSoundBankNames[b]) + ".sexp"), bank + ")\n");
    }
}

e2e::E2eEnvironment sound_disk_environment(const fs::path& raw)
{
    return {{"SDL_AUDIO_DRIVER", "disk"},      {"SDL_AUDIO_DISK_OUTPUT_FILE", raw.string()},
            {"SDL_AUDIO_DISK_TIMESCALE", "0"}, {"SDL_AUDIO_FORMAT", "F32"},
            {"SDL_AUDIO_CHANNELS", "2"},       {"SDL_AUDIO_FREQUENCY", "48000"},
            {"GRAVELSTORM_SOUND_TRACE", "1"}};
}

constexpr int kSoundUpdateFrames = 800; // 48000 Hz over 60 updates
// Walk, then turn and hold A, then stand: 60 steps, one a frame.
constexpr const char* kSoundScript = "20 0 1 0 0 0\n20 0.5 0.5 0 0 100\n20 0 0 0 0 0\n";
constexpr int kSoundFrames = 61;
constexpr const char* kSoundShots = "10,30,50";

struct SoundFight {
    e2e::E2eRun run;
    fs::path raw;
    fs::path folder; // its captures
};

// A captured fight on the sample folder (the viewer's, or versus with --vs) with the pad
// script, its sound on the disk driver and the sound trace on.
SoundFight sound_fight(const fs::path& root, const fs::path& data, const fs::path& cooked,
                       const std::string& name, std::vector<std::string> arguments,
                       const e2e::E2eEnvironment& extra = {})
{
    SoundFight fight;
    fight.folder = root / name;
    fs::create_directories(fight.folder);
    fight.raw = fight.folder / "fight.raw";
    e2e::E2eEnvironment environment = sound_disk_environment(fight.raw);
    environment.insert(environment.end(), extra.begin(), extra.end());
    environment.emplace_back("GRAVELSTORM_DEV_SHOTS", kSoundShots);
    environment.emplace_back("GRAVELSTORM_VK_VALIDATION", "1");
    arguments.insert(arguments.begin(), {"--data", data.string(), "--cooked", cooked.string()});
    for (const std::string& more :
         {std::string("--hash"), std::string("1"), std::string("--size"), std::string("320x240"),
          std::string("--capture"), (fight.folder / "last.png").string()})
        arguments.push_back(more);
    fight.run = e2e::e2e_run_program(root, arguments, environment);
    return fight;
}

// The step of the first trace line that starts a cue with a wave, if any; -1 for the fight's
// set-up.
std::optional<int> sound_first_heard_step(const std::string& err)
{
    static const std::regex start_line(R"(sound step (-?\d+) start(-cut)? (\d+)/0x([0-9A-F]+) )");
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, start_line))
            continue;
        const int slot = std::stoi(m[3]);
        const int cue = std::stoi(m[4], nullptr, 16);
        if (slot < 1 || slot > 3)
            continue;
        if (slot == 1 && cue == kSoundCraftCue)
            return std::stoi(m[1]);
        for (const int c : kSoundShotCues[slot - 1]) {
            if (c == cue)
                return std::stoi(m[1]);
        }
    }
    return std::nullopt;
}

// The checker's one line goes to the test's output too, so a passing run shows what it found.
int sound_check(const std::string& arguments, std::string& out)
{
    const int code =
        e2e::e2e_shell(std::string(QT_APP_PYTHON) + " " + QT_E2E_SOUND_CHECK + " " + arguments, out);
    std::printf("sound check %s: %s", arguments.substr(0, arguments.find(' ')).c_str(), out.c_str());
    return code;
}

std::vector<std::string> sound_validation_lines(const e2e::E2eRun& run)
{
    std::vector<std::string> found;
    for (const std::string* text : {&run.out, &run.err}) {
        std::istringstream in(*text);
        for (std::string line; std::getline(in, line);) {
            if (line.find("Validation Error") != std::string::npos || line.find("VUID-") != std::string::npos)
                found.push_back(line);
        }
    }
    return found;
}

// A copy of the sample folder with the fight's banks beside it, and the pad script.
struct SoundSample {
    qt_test::TempDir root;
    fs::path data = root / "data";
    fs::path cooked = root / "cooked";
    fs::path script = root / "pad.txt";
};

// The copy is never cooked: the first run cooks it.
void sound_sample_write(SoundSample& sample, bool craft)
{
    std::string error;
    ASSERT_TRUE(qt_test::copy_shared_sample_data(sample.data, error)) << error;
    sound_write_fight_banks(sample.data, craft);
    qt_test::write_file(sample.script, kSoundScript);
}

// Two runs of one fight: the same hash lines, the same pictures byte for byte and the same
// sound sample for sample; and silence until the first cue, which is heard within the step
// that starts it.
void sound_expect_same_fights(const SoundFight& first, const SoundFight& second, int frames)
{
    for (const SoundFight* fight : {&first, &second}) {
        EXPECT_EQ(sound_validation_lines(fight->run), std::vector<std::string>{});
        EXPECT_NE(fight->run.err.find("audio: start driver=disk "), std::string::npos) << fight->run.err;
        EXPECT_NE(fight->run.err.find("audio: bank battle_player, 50 cues, 9 waves"), std::string::npos)
            << fight->run.err;
    }
    const std::vector<std::string> hashes = e2e::e2e_lines_starting(first.run.out, "hash ");
    ASSERT_FALSE(hashes.empty()) << first.run.out;
    ASSERT_LE(hashes.size(), std::size_t(frames)) << first.run.out;
    EXPECT_EQ(e2e::e2e_lines_starting(second.run.out, "hash "), hashes);
    for (const char* picture : {"last.png", "last_10.png", "last_30.png", "last_50.png"}) {
        const std::string a = qt_test::read_file(first.folder / picture);
        ASSERT_FALSE(a.empty()) << picture << " was not captured";
        EXPECT_TRUE(a == qt_test::read_file(second.folder / picture)) << picture << " differs";
    }

    // One step an update, the fight's steps in the run's last updates: step s runs in update
    // s - 1 + (frames - steps), and its sound in that update's 800 frames; the set-up runs in
    // the update of step 1.
    const std::optional<int> step = sound_first_heard_step(first.run.err);
    ASSERT_TRUE(step.has_value()) << first.run.err;
    EXPECT_EQ(sound_first_heard_step(second.run.err), step);
    const int update = std::max(*step, 1) - 1 + (frames - int(hashes.size()));
    std::printf("first cue heard at step %d, update %d\n", *step, update);

    std::string out;
    EXPECT_EQ(sound_check("same " + first.raw.string() + " " + second.raw.string() + " " +
                              std::to_string(frames * kSoundUpdateFrames) + " " +
                              std::to_string(update * kSoundUpdateFrames),
                          out),
              0)
        << out;
    EXPECT_EQ(sound_check("onset " + first.raw.string() + " " + std::to_string(update * kSoundUpdateFrames) +
                              " " + std::to_string(kSoundUpdateFrames),
                          out),
              0)
        << out;
}

// The sample folder's own fight banks: of the seat-driven fighters' bank (slot 3) only the
// muzzle cue of an ordinary weapon fired by a player, cue 44, has a wave.
constexpr int kShotBankSlot = 3;
constexpr int kShotCue = 44;
// Walk, then turn and hold the pad's 0x8000 (arm A's button under the default buttons) from
// step 21, then stand.
constexpr const char* kShotScript = "20 0 1 0 0 0\n20 0.5 0.5 0 0 8000\n20 0 0 0 0 0\n";
// An arm's button raises the arm over 10 steps and the step after pulls the trigger: the
// cannon fires in step 21 + 10.
constexpr int kShotStep = 31;

// The step of the first line of the text that matches pattern (its first group), if any.
std::optional<int> sound_first_step(const std::string& text, const std::string& pattern)
{
    const std::regex line_pattern(pattern);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, line_pattern))
            return std::stoi(m[1]);
    }
    return std::nullopt;
}

} // namespace

// Cooked on its first start, then run again on warm packs.
TEST(E2eSound, TheViewerFightSoundsTheSameTwiceAndOnItsStep)
{
    SoundSample sample;
    sound_sample_write(sample, false);
    const std::vector<std::string> arguments = {
        "--viewer", "--script", sample.script.string(), "--build", "0", "--opponents", "1", "--seed", "3"};
    const SoundFight first = sound_fight(sample.root.path(), sample.data, sample.cooked, "first", arguments);
    ASSERT_EQ(first.run.exit_code, 0) << first.run.err;
    const SoundFight second =
        sound_fight(sample.root.path(), sample.data, sample.cooked, "second", arguments);
    ASSERT_EQ(second.run.exit_code, 0) << second.run.err;
    // The script's 60 steps and one frame.
    EXPECT_EQ(e2e::e2e_lines_starting(first.run.out, "hash ").size(), std::size_t(kSoundFrames));
    sound_expect_same_fights(first, second, kSoundFrames);
}

// The two-seat versus fight through the front end's battle state, seat 0 on the pad script.
TEST(E2eSound, TheVersusFightSoundsTheSameTwiceAndOnItsStep)
{
    SoundSample sample;
    sound_sample_write(sample, true);
    constexpr int kFrames = 70;
    const std::vector<std::string> arguments = {
        "--vs", "2", "--battle-script", sample.script.string(), "--frames", std::to_string(kFrames)};
    const SoundFight first = sound_fight(sample.root.path(), sample.data, sample.cooked, "first", arguments);
    ASSERT_EQ(first.run.exit_code, 0) << first.run.err;
    const SoundFight second =
        sound_fight(sample.root.path(), sample.data, sample.cooked, "second", arguments);
    ASSERT_EQ(second.run.exit_code, 0) << second.run.err;
    EXPECT_NE(first.run.out.find("state 0x6 battle (update "), std::string::npos) << first.run.out;
    sound_expect_same_fights(first, second, kFrames);
}

// The versus fight on the sample folder as made, seat 0 firing its cannon: the mix is silent
// until the shot and carries the shot's cue within the step it fires. The step comes from
// the trigger rule and is checked against the effects' combat trace (which sees a step's
// events on the first odd step at or after it) and the step the sound trace starts the cue in.
TEST(E2eSound, TheVersusFightIsSilentUntilTheShotsCueInItsStep)
{
    SoundSample sample;
    std::string error;
    ASSERT_TRUE(e2e::e2e_cooked_sample(sample.root.path(), error)) << error;
    qt_test::write_file(sample.script, kShotScript);
    constexpr int kFrames = 70;
    const SoundFight fight = sound_fight(
        sample.root.path(), sample.data, sample.cooked, "shot",
        {"--vs", "2", "--battle-script", sample.script.string(), "--frames", std::to_string(kFrames)},
        {{"GRAVELSTORM_FX_TRACE", "1"}});
    ASSERT_EQ(fight.run.exit_code, 0) << fight.run.err;
    EXPECT_EQ(sound_validation_lines(fight.run), std::vector<std::string>{});
    EXPECT_NE(fight.run.err.find("audio: bank battle_player, 50 cues, 1 waves"), std::string::npos)
        << fight.run.err;

    const std::optional<int> muzzle =
        sound_first_step(fight.run.out, R"(^fx step (\d+) combat muzzle slot 0 value 0 )");
    ASSERT_TRUE(muzzle.has_value()) << "no muzzle event\n" << fight.run.out;
    EXPECT_EQ(*muzzle, kShotStep | 1);
    char started[32];
    std::snprintf(started, sizeof started, " %d/0x%X ", kShotBankSlot, kShotCue);
    const std::optional<int> cue =
        sound_first_step(fight.run.err, std::string(R"(sound step (-?\d+) start(-cut)?)") + started);
    ASSERT_TRUE(cue.has_value()) << fight.run.err;
    EXPECT_EQ(*cue, kShotStep);

    // Step s sounds in update s - 1 + (frames - steps), as above.
    const std::vector<std::string> hashes = e2e::e2e_lines_starting(fight.run.out, "hash ");
    ASSERT_FALSE(hashes.empty()) << fight.run.out;
    ASSERT_LE(hashes.size(), std::size_t(kFrames)) << fight.run.out;
    const int update = kShotStep - 1 + (kFrames - int(hashes.size()));
    std::string out;
    EXPECT_EQ(sound_check("onset " + fight.raw.string() + " " + std::to_string(update * kSoundUpdateFrames) +
                              " " + std::to_string(kSoundUpdateFrames),
                          out),
              0)
        << out;
}
