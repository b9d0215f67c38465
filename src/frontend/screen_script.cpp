/*
 * Compiles a named talk script for a menu screen, then advances that talk one update at a time,
 * sharing one script and player between the two steps.
 */
#include "frontend/screen_script.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <SDL3/SDL_log.h>

#include "frontend/front_end.h"
#include "story/compile_talk_script.h"
#include "story/talk_player.h"
#include "story/talk_run.h"
#include "story/talk_script.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"

bool run_screen_script(FrontEnd& owner, Ui& ui, TalkScript& script, TalkPlayer& player, std::string_view name)
{
    (void)owner;
    if (name.empty())
        return false;
    std::string error;
    if (!compile_talk_script(script, ui.font, ui.data_folder, name, error)) {
        // The length is passed along because a string_view need not end in a null character.
        SDL_Log("script %.*s: %s", int(name.size()), name.data(), error.c_str());
        return false;
    }
    talk_reset(player, kScreenTalkFlags, std::uint32_t(ui.tick + 1));
    return true;
}

void ui_step_screen_talk(FrontEnd& front_end, Ui& ui, const TalkScript& script, TalkPlayer& player)
{
    TalkContext& context = front_end.talk_context;
    // Time runs from the Ui's pulse base: tick 130 with base 100 gives clock 30.
    context.clock = ui.tick - ui.pulse_base;
    context.cadence = ui.cadence;
    std::vector<std::uint32_t> events;
    talk_run(player, script, context, TalkInput{}, ui.draw_list, events);
    for (const std::uint32_t event : events)
        ui_play_sound(ui, 0, std::int32_t(event));
}
