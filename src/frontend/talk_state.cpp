/*
 * Plays one conversation as a front end state: entering compiles the script and opens the talk
 * box, and each update passes it the input and the clock and plays the sounds it hands back. The
 * box's state links the functions, since an update that finds it finished sets the exit index. A
 * script that does not compile marks the box finished straight away, so the first update already
 * leaves.
 */
#include "frontend/talk_state.h"

#include <cstdio>
#include <string>
#include <vector>

#include <SDL3/SDL_log.h>

#include "audio/music_streams.h"
#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "story/compile_talk_script.h"
#include "tables/schedule_tables.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"

namespace {

constexpr std::int32_t kTalkExit = 159; // the story decides the next state
constexpr std::int32_t kLastTalkTrack = 201;
constexpr std::int32_t kTalkSoundBank = 0;
constexpr std::int32_t kTalkStateFadeNone = 0;
constexpr std::int32_t kTalkStateFadeCovered = 2;

} // namespace

void talk_state_enter(FrontEnd& front_end, Ui& ui)
{
    char name[16];
    // The state number is written in hexadecimal with at least two digits: state 39 looks for
    // talk_27.
    std::snprintf(name, sizeof name, "talk_%02x", unsigned(front_end.state));
    front_end.talk_box = TalkBox{};
    // An earlier talk's skip must not decide this one's, also when this one fails to compile.
    front_end.talk_skip = TalkSkipState{};
    std::string error;
    if (!compile_talk_script(front_end.talk_script, ui.font, ui.data_folder, name, error)) {
        SDL_Log("talk: %s", error.c_str());
        front_end.talk_box.state = kTalkBoxFinished;
        return;
    }
    TalkContext& context = front_end.talk_context;
    context.atlas = &ui.font;
    context.catalogue = &ui.sheets;
    const int row = trigger_index(front_end.schedule, front_end.state);
    TalkBoxTrigger trigger;
    // A state without a row in the schedule still gets its talk; the box then begins with a null
    // trigger.
    const bool has_row = row >= 0 && std::size_t(row) < front_end.schedule.triggers.size();
    if (has_row)
        trigger = talk_box_trigger_of(front_end.schedule.triggers[std::size_t(row)]);
    TalkBox& box = front_end.talk_box;
    talk_box_begin(box, has_row ? &trigger : nullptr, ui.sheets, context, 0, std::uint32_t(ui.tick + 1));
    // The talk's pictures load with the screen.
    for (const auto& [index, file] : box.in_use)
        ui.textures_in_use[index] = file;
    // A song number outside 0 to 201 starts no music. The box's volume is a percentage, so 80
    // becomes 0.8f.
    if (ui.audio != nullptr && box.song >= 0 && box.song <= kLastTalkTrack)
        music_play(*ui.audio, box.song, true, float(box.volume) / 100.0f, 0.0f);
    // The box fades itself; the screen under it is shown at once.
    ui.fade_phase = kTalkStateFadeNone;
    ui.fade_time = 0.0f;
    front_end.talk_more_follow = talk_state_would_follow(front_end);
}

void talk_state_update(FrontEnd& front_end, Ui& ui)
{
    TalkBox& box = front_end.talk_box;
    if (box.state != kTalkBoxFinished) {
        TalkContext& context = front_end.talk_context;
        context.atlas = &ui.font;
        context.catalogue = &ui.sheets;
        context.cadence = ui.cadence;
        // The skip is applied before talk_box_update, so the box already runs with it in this
        // update.
        if (talk_skip_input(front_end.talk_skip, ui.pads[0], ui.pointer.right_clicked))
            talk_box_skip(box, front_end.talk_script, context);
        const TalkInput input{std::uint8_t(ui_accept_pressed(ui, nullptr) ? 1 : 0),
                              std::uint8_t(pad_held_reset_combo(ui.pads[0]) ? 1 : 0)};
        // The clock counts from pulse_base: tick 500 with a base of 480 gives 20.
        context.clock = ui.tick - ui.pulse_base;
        std::vector<std::uint32_t> sounds;
        talk_box_update(box, front_end.talk_script, context, input, ui.draw_list, sounds);
        for (const std::uint32_t sound : sounds)
            ui_play_sound(ui, kTalkSoundBank, std::int32_t(sound));
        // The hint disappears once a skip is active or the box is closing, when there is nothing
        // left to offer.
        if (!front_end.talk_skip.active && box.state != kTalkBoxClosing)
            draw_talk_skip_hint(context, front_end.talk_more_follow, ui.draw_list);
    }
    // Tested apart from the block above, because the box may have finished before this update or
    // during it.
    if (box.state == kTalkBoxFinished) {
        front_end.skip_talk_chain = front_end.talk_skip.skip_all;
        front_end.exit_index = kTalkExit;
    }
}

void talk_state_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    ui.fade_phase = kTalkStateFadeCovered;
    ui.fade_time = 0.0f;
}
