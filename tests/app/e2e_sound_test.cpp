// The fight's sound as a player hears it: the real program on SDL's disk driver, which
// writes what the device plays to a file, checked by numpy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "audio/wav_file.h"
#include "e2e_run.h"
#include "make_sample_data/sample_data.h"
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

// A 0.1 s placed tone of 22,050 Hz samples for each of those cues; the others have no wave.
void sound_write_fight_banks(const fs::path& data)
{
    constexpr int kRate = 22050;
    for (int b = 0; b < 3; ++b) {
        std::string bank = "(se-bank (name \"" + std::string(kSoundBankNames[b]) + "\")";
        for (int cue = 0; cue < kSoundBankCues; ++cue) {
            bank += "\n  (cue (index " + std::to_string(cue) + ") (voices 4)";
            bool shot = false;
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

// The viewer's scripted fight on the sample folder, captured, with its sound on the disk
// driver and the sound trace on.
SoundFight sound_viewer_fight(const fs::path& root, const fs::path& data, const fs::path& cooked,
                              const std::string& name)
{
    SoundFight fight;
    fight.folder = root / name;
    fs::create_directories(fight.folder);
    fight.raw = fight.folder / "fight.raw";
    const fs::path script = root / "pad.txt";
    qt_test::write_file(script, kSoundScript);
    e2e::E2eEnvironment environment = sound_disk_environment(fight.raw);
    environment.emplace_back("GRAVELSTORM_DEV_SHOTS", kSoundShots);
    environment.emplace_back("GRAVELSTORM_VK_VALIDATION", "1");
    fight.run =
        e2e::e2e_run_program(root,
                             {"--data", data.string(), "--cooked", cooked.string(), "--viewer", "--script",
                              script.string(), "--hash", "1", "--build", "0", "--opponents", "1", "--seed",
                              "3", "--size", "320x240", "--capture", (fight.folder / "last.png").string()},
                             environment);
    return fight;
}

// The step of the first trace line that starts a cue with a wave, if any.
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

} // namespace

// Cooked on its first start, then run again on warm packs: the same fight must give the same
// hash lines, the same pictures byte for byte and the same sound sample for sample; and its
// sound is silent until its first cue, which is heard within the step that starts it.
TEST(E2eSound, TheViewerFightSoundsTheSameTwiceAndOnItsStep)
{
    qt_test::TempDir root;
    const fs::path data = root / "data";
    const fs::path cooked = root / "cooked";
    SampleDataOptions sample;
    sample.folder = data.string();
    std::string summary, error;
    ASSERT_TRUE(make_sample_data(sample, summary, error)) << error;
    sound_write_fight_banks(data);

    const SoundFight first = sound_viewer_fight(root.path(), data, cooked, "first");
    ASSERT_EQ(first.run.exit_code, 0) << first.run.err;
    const SoundFight second = sound_viewer_fight(root.path(), data, cooked, "second");
    ASSERT_EQ(second.run.exit_code, 0) << second.run.err;
    for (const SoundFight* fight : {&first, &second}) {
        EXPECT_EQ(sound_validation_lines(fight->run), std::vector<std::string>{});
        EXPECT_NE(fight->run.err.find("audio: start driver=disk "), std::string::npos) << fight->run.err;
        EXPECT_NE(fight->run.err.find("audio: bank battle_player, 50 cues, 9 waves"), std::string::npos)
            << fight->run.err;
    }

    const std::vector<std::string> hashes = e2e::e2e_lines_starting(first.run.out, "hash ");
    ASSERT_EQ(hashes.size(), std::size_t(kSoundFrames)) << first.run.out;
    EXPECT_EQ(e2e::e2e_lines_starting(second.run.out, "hash "), hashes);
    for (const char* picture : {"last.png", "last_10.png", "last_30.png", "last_50.png"}) {
        const std::string a = qt_test::read_file(first.folder / picture);
        ASSERT_FALSE(a.empty()) << picture << " was not captured";
        EXPECT_TRUE(a == qt_test::read_file(second.folder / picture)) << picture << " differs";
    }

    std::string out;
    EXPECT_EQ(sound_check("same " + first.raw.string() + " " + second.raw.string() + " " +
                              std::to_string(kSoundFrames * kSoundUpdateFrames),
                          out),
              0)
        << out;

    // Step s is the viewer's update s - 1, whose 800 frames follow the first updates' own.
    const std::optional<int> step = sound_first_heard_step(first.run.err);
    ASSERT_TRUE(step.has_value()) << first.run.err;
    std::printf("first cue heard at step %d\n", *step);
    EXPECT_EQ(sound_first_heard_step(second.run.err), step);
    EXPECT_EQ(sound_check("onset " + first.raw.string() + " " +
                              std::to_string((*step - 1) * kSoundUpdateFrames) + " " +
                              std::to_string(kSoundUpdateFrames),
                          out),
              0)
        << out;
}
