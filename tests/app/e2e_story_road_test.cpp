// The story road on a cooked copy of the sample data folder, from the boot: the title, a new game,
// a name typed (SDL text input, as a keyboard gives it) and confirmed with Return, the talk its
// trigger row plays on the way to the club skipped with back, the club's drum turned to the
// schedule, the schedule, back to the club and its drum turned to the jobs, the area select,
// its first area's job menu, the hangar where garage 1's machine becomes the player's, that
// machine's entry at the first gate, the fight (lost), the result sheet, its replay, the sheet
// again, the night and the next day's garage menu; then a second run from the first one's save,
// loaded from the title's load screen. One scripted pad makes every menu press. A Python oracle
// checks the state lines against the road and the presses, the entry, result and night lines
// against the tables, eleven captures against the layouts and the flat pictures, the story
// dump, the sound SDL's disk driver wrote (silent movies, the title's music, an accept tone
// for every accept), and the second run's road, slot list and loaded game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "make_sample_data/sample_garage.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The road's presses, by update. The title shows its prompt from title_return on (about update
// 580, after the logo screens' fixed lengths); the name entry takes letters once its half-second
// fade-in is over.
constexpr int kStartAt = 640;
constexpr int kStoryAt = 700;
constexpr int kNewGameAt = 760;
constexpr int kTypedAt = 1000;
constexpr int kConfirmAt = 1060;
constexpr int kSkipAt = 1200;
// The drum turns for nine updates a step: three steps to the schedule, then accept.
constexpr int kDrumSteps[] = {1300, 1315, 1330};
constexpr int kDrumAcceptAt = 1360;
// In the schedule, back moves the cursor to the back button and accept leaves.
constexpr int kScheduleBackAt = 1500;
constexpr int kScheduleLeaveAt = 1520;
// Back in the club, the drum turns from the schedule's item to the jobs', then accept.
constexpr int kDrumBackSteps[] = {1600, 1615, 1630};
constexpr int kAreaAt = 1660;
constexpr int kTitleShot = 680;
constexpr int kNameShot = 1040;
constexpr int kClubShot = 1290;
constexpr int kScheduleShot = 1480;
constexpr int kClubAgainShot = 1595;
constexpr int kAreaShot = 1780;
// The area select's cursor starts on the first area: accept opens its job menu.
constexpr int kJobMenuAt = 1790;
constexpr int kJobMenuShot = 1840;
// Down twice to the hangar item and accept. The developer switch gave garage 0 the sample's
// second machine (body class 1, which the first tournament's rule refuses) and garage 1 the
// garage's complete one.
constexpr int kToHangarSteps[] = {1850, 1865};
constexpr int kToHangarAt = 1880;
// In the hangar: right to garage 1's card (its slide takes 8 updates), accept opens its panel,
// accept makes it the player's machine and accept closes the message; back goes to the exit
// card and accept leaves for the area select, which opens on the job menu's hangar item.
constexpr int kGarageOneAt = 1980;
constexpr int kHangarPresses[] = {2000, 2020, 2040};
constexpr int kHangarExitCardAt = 2060;
constexpr int kHangarLeaveAt = 2080;
constexpr int kHangarShot = 1995;
constexpr int kChosenShot = 2050;
// Up twice to the own machine's entry, accept, and accept on the map's first gate: the fight.
// The player's machine is wrecked by the developer switch at its second step.
constexpr int kToEntrySteps[] = {2180, 2195};
constexpr int kEntryAt = 2210;
constexpr int kGateAt = 2280;
constexpr const char* kWrecked = "2:0:99999";
// On the result sheet: accept ends the counting, accept again watches the replay, accept ends
// the replay once it runs (80 updates in); back on the sheet, back moves to "go on" and accept
// leaves for the night and the next day's garage menu.
constexpr int kCountedAt = 2561;
constexpr int kWatchAt = 2581;
constexpr int kReplayEndAt = 2695;
constexpr int kGoOnBackAt = 2805;
constexpr int kGoOnAt = 2825;
// Captures count frames, which run one an update but in the fight and its replay (30 updates
// a second, two frames each): the fight's 179 updates and the replay's 114 lie between.
constexpr int kFightFrames = 179;
constexpr int kReplayFrames = 114;
constexpr int kResultShot = 2576 + kFightFrames;
constexpr int kGarageShot = 3140 + kFightFrames + kReplayFrames;
constexpr int kLastFrame = kGarageShot + 10;
// The second run, from the first one's save: on the load screen accept picks slot 0 and
// accept again loads it.
constexpr int kSlotAt = 880;
constexpr int kSlotConfirmAt = 960;
constexpr int kSlotListShot = 900;
constexpr int kLoadLastFrame = 1100;
// Where the story dump's save text begins: its first line.
constexpr const char* kSaveTextStart = ";; Gravel Storm save";

TEST(E2eStoryRoad, FromTheBootThroughAFightToTheNextDayThenItsSaveLoadedFromTheTitle)
{
    qt_test::TempDir temp;
    const fs::path root = temp.path();
    std::string error;
    ASSERT_TRUE(e2e::e2e_cooked_sample(root, error)) << error;
    const fs::path dump = root / "story_dump.txt";
    const fs::path shot = root / "road.png";
    const fs::path sound = root / "road_sound.raw";
    std::string presses = std::to_string(kStartAt) + ":start," + std::to_string(kStoryAt) + ":a," +
                          std::to_string(kNewGameAt) + ":a," + std::to_string(kSkipAt) + ":back,";
    for (const int step : kDrumSteps)
        presses += std::to_string(step) + ":right,";
    presses += std::to_string(kDrumAcceptAt) + ":a," + std::to_string(kScheduleBackAt) + ":b," +
               std::to_string(kScheduleLeaveAt) + ":a,";
    for (const int step : kDrumBackSteps)
        presses += std::to_string(step) + ":left,";
    presses += std::to_string(kAreaAt) + ":a," + std::to_string(kJobMenuAt) + ":a,";
    for (const int step : kToHangarSteps)
        presses += std::to_string(step) + ":down,";
    presses += std::to_string(kToHangarAt) + ":a," + std::to_string(kGarageOneAt) + ":right,";
    for (const int press : kHangarPresses)
        presses += std::to_string(press) + ":a,";
    presses += std::to_string(kHangarExitCardAt) + ":b," + std::to_string(kHangarLeaveAt) + ":a,";
    for (const int step : kToEntrySteps)
        presses += std::to_string(step) + ":up,";
    for (const int press : {kEntryAt, kGateAt, kCountedAt, kWatchAt, kReplayEndAt})
        presses += std::to_string(press) + ":a,";
    presses += std::to_string(kGoOnBackAt) + ":b," + std::to_string(kGoOnAt) + ":a";
    std::string shots;
    for (const int frame : {kTitleShot, kNameShot, kClubShot, kScheduleShot, kClubAgainShot, kAreaShot,
                            kJobMenuShot, kHangarShot, kChosenShot, kResultShot, kGarageShot})
        shots += (shots.empty() ? "" : ",") + std::to_string(frame);
    const e2e::E2eRun r = e2e::e2e_run_program(
        root,
        {"--data", (root / "data").string(), "--cooked", (root / "cooked").string(), "--size", "640x480",
         "--frames", std::to_string(kLastFrame), "--capture", shot.string(), "--press", presses},
        {{"GRAVELSTORM_STORY_DUMP", dump.string()},
         {"GRAVELSTORM_SAVE_DIR", (root / "saves").string()},
         {"GRAVELSTORM_TEXT", std::to_string(kTypedAt) + ":QT"},
         {"GRAVELSTORM_KEY_PRESS", std::to_string(kConfirmAt) + ":Return"},
         {"GRAVELSTORM_DEV_SHOTS", shots},
         {"GRAVELSTORM_HURT", kWrecked},
         {"GRAVELSTORM_DEV_BUILDS", "1," + std::to_string(kSampleGarageMachine)},
         {"GRAVELSTORM_VK_VALIDATION", "1"},
         // What the device plays, written to a file: an update's share of 800 frames each.
         {"SDL_AUDIO_DRIVER", "disk"},
         {"SDL_AUDIO_DISK_OUTPUT_FILE", sound.string()},
         {"SDL_AUDIO_DISK_TIMESCALE", "0"},
         {"SDL_AUDIO_FORMAT", "F32"},
         {"SDL_AUDIO_CHANNELS", "2"},
         {"SDL_AUDIO_FREQUENCY", "48000"}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("audio: start driver=disk "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("audio: bank sys, 50 cues, 15 waves"), std::string::npos) << r.err;
    for (const std::string* text : {&r.out, &r.err})
        for (const char* mark : {"Validation Error", "VUID-"})
            EXPECT_EQ(text->find(mark), std::string::npos) << *text;
    // Every layout file and table the road's screens look up is in the sample.
    for (const char* mark : {"ui: no table", "ui: no pack holds", "model stand: no", "hud: "})
        EXPECT_EQ(e2e::e2e_lines_starting(r.err, mark), std::vector<std::string>{});
    qt_test::write_file(root / "road_stdout.txt", r.out);

    const std::string what = std::to_string(kStartAt) + ":start," + std::to_string(kStoryAt) + ":story," +
                             std::to_string(kNewGameAt) + ":new," + std::to_string(kTypedAt) + ":typed," +
                             std::to_string(kConfirmAt) + ":confirm," + std::to_string(kSkipAt) + ":skip," +
                             std::to_string(kDrumAcceptAt) + ":drum," + std::to_string(kScheduleLeaveAt) +
                             ":leave," + std::to_string(kAreaAt) + ":area," + std::to_string(kToHangarAt) +
                             ":hangar," + std::to_string(kHangarLeaveAt) + ":hangar_leave," +
                             std::to_string(kGateAt) + ":gate," + std::to_string(kWatchAt) + ":watch," +
                             std::to_string(kReplayEndAt) + ":replay_end," + std::to_string(kGoOnAt) +
                             ":go_on";
    // Every accept the road presses, and the typed letters and Return of the name entry.
    std::string accepts;
    for (const int press :
         {kStoryAt, kNewGameAt, kTypedAt, kConfirmAt, kDrumAcceptAt, kScheduleLeaveAt, kAreaAt, kJobMenuAt,
          kToHangarAt, kHangarPresses[0], kHangarPresses[1], kHangarPresses[2], kHangarLeaveAt, kEntryAt,
          kGateAt, kCountedAt, kWatchAt, kReplayEndAt, kGoOnAt})
        accepts += (accepts.empty() ? "" : ";") + std::to_string(press);
    const std::string sound_args = " 'sound=" + sound.string() + "' 'accepts=" + accepts + "'";
    const auto shot_of = [&](const char* name, int frame) {
        return std::string(" '") + name + "=" + (root / ("road_" + std::to_string(frame) + ".png")).string() +
               "'";
    };
    // The second run: the first run's save text, the story dump's last part, as slot 0 of a
    // fresh save folder; the same first presses then load it.
    const std::string first_dump = qt_test::read_file(dump);
    const std::size_t save_at = first_dump.find(kSaveTextStart);
    ASSERT_NE(save_at, std::string::npos) << first_dump;
    qt_test::write_file(root / "load_saves" / "slot0.sexp", first_dump.substr(save_at));
    const fs::path load_dump = root / "load_dump.txt";
    const fs::path load_shot = root / "load.png";
    const e2e::E2eRun loaded = e2e::e2e_run_program(
        root,
        {"--data", (root / "data").string(), "--cooked", (root / "cooked").string(), "--size", "640x480",
         "--frames", std::to_string(kLoadLastFrame), "--capture", load_shot.string(), "--press",
         std::to_string(kStartAt) + ":start," + std::to_string(kStoryAt) + ":a," +
             std::to_string(kNewGameAt) + ":a," + std::to_string(kSlotAt) + ":a," +
             std::to_string(kSlotConfirmAt) + ":a"},
        {{"GRAVELSTORM_STORY_DUMP", load_dump.string()},
         {"GRAVELSTORM_SAVE_DIR", (root / "load_saves").string()},
         {"GRAVELSTORM_DEV_SHOTS", std::to_string(kSlotListShot)},
         {"GRAVELSTORM_VK_VALIDATION", "1"}});
    ASSERT_EQ(loaded.exit_code, 0) << loaded.err;
    for (const char* mark : {"ui: no table", "ui: no pack holds"})
        EXPECT_EQ(e2e::e2e_lines_starting(loaded.err, mark), std::vector<std::string>{});
    for (const std::string* text : {&loaded.out, &loaded.err})
        for (const char* mark : {"Validation Error", "VUID-"})
            EXPECT_EQ(text->find(mark), std::string::npos) << *text;
    qt_test::write_file(root / "load_stdout.txt", loaded.out);
    const std::string load_args =
        " 'load_out=" + (root / "load_stdout.txt").string() + "' 'load_dump=" + load_dump.string() +
        "' 'slots=" + (root / ("load_" + std::to_string(kSlotListShot) + ".png")).string() +
        "' 'system=" + load_shot.string() + "'";

    std::string checked;
    const int failed = e2e::e2e_shell(
        std::string("'") + QT_APP_PYTHON + "' '" + QT_E2E_STORY_ROAD_CHECK + "' '" +
            (root / "data").string() + "' '" + (root / "road_stdout.txt").string() + "' '" + dump.string() +
            "' '" + what + "'" + shot_of("title", kTitleShot) + shot_of("name", kNameShot) +
            shot_of("club", kClubShot) + shot_of("schedule", kScheduleShot) +
            shot_of("club_again", kClubAgainShot) + shot_of("area", kAreaShot) +
            shot_of("jobs", kJobMenuShot) + shot_of("hangar", kHangarShot) + shot_of("chosen", kChosenShot) +
            shot_of("result", kResultShot) + shot_of("garage", kGarageShot) + sound_args + load_args +
            " 2>&1",
        checked);
    EXPECT_EQ(failed, 0) << checked << r.out;
    // The README's picture of the road, its title screen, written into the build folder.
    std::error_code copied;
    fs::copy_file(root / ("road_" + std::to_string(kTitleShot) + ".png"), QT_E2E_STORY_TITLE_PICTURE,
                  fs::copy_options::overwrite_existing, copied);
    EXPECT_FALSE(copied) << copied.message();
    for (const char* stage : {"transcript", "title", "name entry", "club on item 0", "schedule",
                              "club on item 3", "area select", "job menu", "hangar", "fight lines", "result",
                              "garage menu", "save", "sound", "load", "system menu"})
        EXPECT_NE(checked.find(std::string("stage ") + stage + ": ok"), std::string::npos) << checked;
}

} // namespace
