/*
 * Compiles a bark's talk script by number, then either starts it as the HUD's running bark or
 * plays it on local state to measure its length.
 */
#include "battle/hud/bark_talks.h"

#include <cstdio>
#include <string>
#include <vector>

#include <SDL3/SDL_log.h>

#include "battle/hud/battle_hud_state.h"
#include "story/compile_talk_script.h"
#include "story/talk_context.h"
#include "story/talk_run.h"
#include "ui/ui.h"

namespace hud {

std::string bark_talk_name(std::int32_t id)
{
    char name[24] = {};
    // The id is written in lower-case hex: 26 gives "bark_1a".
    std::snprintf(name, sizeof name, "bark_%x", static_cast<unsigned>(id));
    return name;
}

bool bark_start(HudState& hud, Ui& ui, std::int32_t id, std::uint32_t flags)
{
    BarkState& bark = hud.bark;
    std::string error;
    if (!compile_talk_script(bark.bark_script, ui.font, ui.data_folder, bark_talk_name(id), error)) {
        SDL_Log("hud: %s", error.c_str());
        return false;
    }
    // A failed compile returns before this, so the number moves on once per started bark and gives
    // each talk_reset a new value.
    bark.bark_random += 1;
    talk_reset(bark.bark_player, flags, bark.bark_random);
    bark.bark_draws.clear();
    bark.bark_active = true;
    return true;
}

std::int32_t bark_length(Ui& ui, std::int32_t id)
{
    if (id == 0)
        return 0;
    TalkScript script;
    std::string error;
    if (!compile_talk_script(script, ui.font, ui.data_folder, bark_talk_name(id), error)) {
        SDL_Log("hud: %s", error.c_str());
        return 0;
    }
    TalkPlayer player;
    talk_reset(player, kBarkRankerFlags, 1);
    TalkContext view;
    view.atlas = &ui.font;
    view.catalogue = &ui.sheets;
    view.cadence = 30;
    std::vector<SpriteQuad> draws;
    std::vector<std::uint32_t> sounds;
    std::int32_t running = 0;
    // The limit ends the count for a script that never finishes by itself.
    while (running < kBarkLengthRuns) {
        const bool still = talk_run(player, script, view, TalkInput{}, draws, sounds);
        draws.clear();
        sounds.clear();
        if (!still)
            break;
        running += 1;
    }
    // A running bark advances on every second step, so runs are doubled: 10 give 22 with the 2
    // added.
    return 2 * running + 2;
}

} // namespace hud
