// Reads the input, cut at NUL bytes, as the developer variables' texts: the forced entry,
// the numbered shots, the developer eye, the knock-out and battle-loop pairs, fighter 0's
// durability, the hurt list, the report interval, and the setup window's shot list, quit and
// cancel frames, its free-space need, the developer release, and the front end's song count
// and forced pad-missing update. None may crash, and each
// value must keep the range its reader promises.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/capture_file_name.h"
#include "app/dev_entry.h"
#include "battle/run/dev/dev_battle_switches.h"
#include "battle/run/dev/dev_hurt_injection.h"
#include "battle/run/story_fighter_slots.h"
#include "battle/scene/camera_pose.h"
#include "battle/scene/fighter_draw_record.h"
#include "battle/viewer/viewer_dev_eye.h"
#include "frontend/pad_watch.h"
#include "fuzz_support.h"
#include "pc/settings/launch_options.h"
#include "render/perf_state.h"
#include "setup/first_run/free_space.h"
#include "setup/first_run/setup_switches.h"
#include "setup/xbe_release.h"
#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

constexpr std::size_t dev_piece_count = 14;
constexpr std::size_t dev_loadouts = 12;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto pieces = qt_fuzz::split_at_nul(data, size, dev_piece_count);
    // Each piece as the NUL-ended text a variable holds.
    auto text = [&](std::size_t i) { return i < pieces.size() ? std::string(pieces[i]) : std::string(); };

    std::string error;
    const std::string entry_text = text(0);
    const std::optional<std::int32_t> entry = parse_dev_entry(entry_text.c_str(), dev_loadouts, error);
    if (entry ? (*entry < 0 || std::size_t(*entry) >= dev_loadouts || !error.empty()) : error.empty()) {
        __builtin_trap();
    }

    const std::string shots = text(1);
    ::setenv("GRAVELSTORM_DEV_SHOTS", shots.c_str(), 1);
    LaunchOptions options;
    options.capture_path = "shots/frame.png";
    options.frames = 10;
    for (std::int32_t frame = 0; frame < 4; ++frame) {
        const std::string name = capture_file_name(options, frame, false);
        if (!name.empty() && name != "shots/frame_" + std::to_string(frame) + ".png") {
            __builtin_trap();
        }
    }

    CameraPose camera;
    FighterDrawRecord fighter;
    fighter.present = 1;
    const std::string eye = text(2);
    dev_eye_apply(camera, fighter, eye.c_str());

    const std::string pair_text = text(3);
    const SwitchPair pair = parse_switch_pair(pair_text.c_str());
    if (!pair.read && (pair.first != -1 || pair.second != -1)) {
        __builtin_trap();
    }

    const std::string durability = text(4);
    if (dev_durability_value(durability.c_str()) < 1) {
        __builtin_trap();
    }

    World world;
    world.battle_data = std::make_shared<BattleData>();
    vs_ko_apply(world, pair);
    const std::string hurt = text(5);
    hurt_injection_apply(world, hurt.c_str());

    const std::string interval = text(6);
    const double seconds = perf_interval_from(interval.c_str());
    if (std::isnan(seconds) || seconds < 0.0) {
        __builtin_trap();
    }

    // A shot list holds at most one frame per comma-ended piece, and nothing for an empty one.
    const std::string shot_list = text(7);
    const std::vector<std::int32_t> setup_shots = parse_setup_shot_frames(shot_list.c_str());
    const std::size_t commas = std::size_t(std::count(shot_list.begin(), shot_list.end(), ','));
    if (setup_shots.size() > commas + 1 || (shot_list.empty() && !setup_shots.empty())) {
        __builtin_trap();
    }
    const std::string quit_frame = text(8);
    const std::string cancel_frame = text(9);
    parse_setup_frame(quit_frame.c_str());
    parse_setup_frame(cancel_frame.c_str());

    // The need is any number strtod reads; the refusal's text stays within its buffer.
    const std::string need = text(10);
    ::setenv("GRAVELSTORM_DEV_SETUP_NEED_GB", need.c_str(), 1);
    const auto no_room = [](const std::string&) { return std::uint64_t(0); };
    check_free_space("data", no_room);
    const SetupStatus status = out_of_space_status("data", no_room);
    if (status.title != "Out of space" || status.detail.size() > 511 ||
        status.detail.rfind("Setup needs about ", 0) != 0) {
        __builtin_trap();
    }

    const std::string release = text(11);
    if (parse_dev_release(release) && (release.size() != 25 || release[8] != ':')) {
        __builtin_trap();
    }

    // The songs marked stay within the 78 that can be bought.
    const std::string songs = text(12);
    const std::int32_t bought = dev_songs_count(songs.c_str());
    if (bought < 0 || bought > 78) {
        __builtin_trap();
    }
    const std::string pad_lost = text(13);
    (void)dev_pad_lost_update(pad_lost.c_str());
    if (dev_pad_lost_update(nullptr) != -1) {
        __builtin_trap();
    }
    return 0;
}
