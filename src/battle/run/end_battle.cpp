/*
 * Takes a fight down and puts the World back in a state from which another can start. end_battle
 * stops the sounds, lets a versus fight report and reset first, settles the camera view or the
 * replay, and then frees the scenery, effects, renderer scope and packs. A show fight gets its
 * saved story state back before the fighters are cleared.
 */
#include <cstdio>
#include <string_view>

#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "audio/sound_banks.h"
#include "battle/run/battle_run.h"
#include "battle/run/battle_run_sounds.h"
#include "battle/sound/battle_sounds.h"
#include "battle/sound/fight_sound_cues.h"
#include "packs/pack_library.h"
#include "render/renderer_scopes.h"
#include "render/renderer_views.h"
#include "world/fighter/fighter_reset.h"
#include "world/world.h"
#include "world_loaders/fight_roster_build.h"

namespace {

// Packs a fight opens besides the core pack; unloaded at its end.
constexpr std::string_view kFightPackPrefixes[] = {"stage", "leg", "arm_", "back_", "body", "paint", "cab_"};

// Matches by the start of the name alone, so a pack named with one of these prefixes is unloaded
// at the end of each fight, whoever opened it.
bool fight_pack(std::string_view name)
{
    for (const std::string_view prefix : kFightPackPrefixes) {
        if (name.starts_with(prefix))
            return true;
    }
    return false;
}

void unload_fight_packs(PackLibrary& packs)
{
    // The names are gathered first, so nothing is erased from the library while its list is being
    // walked.
    std::vector<std::string> names;
    for (const std::string& name : packs.cached_names()) {
        if (fight_pack(name))
            names.push_back(name);
    }
    for (const std::string& name : names)
        packs.erase(name);
}

} // namespace

void world_reset_after_vs(World& world)
{
    const World fresh{};
    world.step_count = 0;
    world.battle_data.reset();
    for (int i = 0; i < World::kFighters; ++i) {
        world.fighters[i] = fresh.fighters[i];
        world.huds[i] = fresh.huds[i];
        world.lock_warnings[i] = fresh.lock_warnings[i];
        world.ai[i] = fresh.ai[i];
    }
    world.combat = fresh.combat;
    world.stage = fresh.stage;
    world.battle_state = fresh.battle_state;
    world.battle_phase = 0;
    // Replacing the whole versus block would wipe the win tallies, so the eight are carried
    // across. The rest returns to its defaults, apart from the round counter, which is set to 1.
    std::int32_t tallies[8];
    for (int k = 0; k < 8; ++k)
        tallies[k] = world.vs.tallies[k];
    world.vs = VersusBlock{};
    for (int k = 0; k < 8; ++k)
        world.vs.tallies[k] = tallies[k];
    world.vs.round_counter = 1;
}

void vs_result_report(BattleRun& run, World& world)
{
    Audio* const audio = run.services.audio;
    if (audio != nullptr) {
        audio_mute_bank_slot(*audio, 1, false);
        audio_mute_bank_slot(*audio, 2, false);
        audio_set_2d_place(*audio, nullptr);
        audio_stop_all(*audio);
    }
    if (run.services.renderer != nullptr)
        renderer_set_views(*run.services.renderer, nullptr, nullptr, 0);
    // Printed before the reset below, which clears the round result.
    std::printf("vs: result %d, wins %d %d %d %d\n", world.vs.round_result, world.vs.tallies[0],
                world.vs.tallies[1], world.vs.tallies[2], world.vs.tallies[3]);
    // An index outside 0 to 3, such as -1, means no group is put back.
    if (run.vs_saved_group_index >= 0 && run.vs_saved_group_index < 4)
        world.rumble[run.vs_saved_group_index] = run.vs_saved_group;
    world_reset_after_vs(world);
    run.vs = false;
}

void end_battle(BattleRun& run, World& world)
{
    Audio* const audio = run.services.audio;
    battle_run_sounds_stop(run);
    if (run.vs)
        vs_result_report(run, world);
    if (!run.replay_log.replaying && !run.show_only)
        world_keep_camera_view(world);
    if (run.replay_log.replaying)
        replay_finish(run.replay_log, world);
    run.replay_log.recording = false;
    // The run lets go of its scenery and effects before the renderer releases the scope their
    // resources were made in.
    run.scenery.reset();
    run.effects.reset();
    run.active = false;
    if (run.services.renderer != nullptr) {
        renderer_set_scope(*run.services.renderer, kScopePermanent);
        renderer_release_scope(*run.services.renderer, kScopeBattle);
    }
    if (run.services.packs != nullptr)
        unload_fight_packs(*run.services.packs);
    // -1 marks a slot as holding no model, so the next fight does not take a build of this one for
    // loaded.
    for (std::int32_t& build : run.loaded_builds)
        build = -1;
    // Undoes what story_start saved and muted. show_only is cleared at the end because the camera
    // check above and this block still read it.
    if (run.show_only) {
        const std::int32_t group = slot_pair_index(world.story.area_selected);
        world.rumble[group] = run.saved_group;
        world.story.lineup[group] = run.saved_tournament;
        world.battle_state.result = run.saved_result;
        world.battle_phase = 0;
        if (audio != nullptr) {
            for (int slot = 1; slot <= 3; ++slot)
                audio_mute_bank_slot(*audio, slot, false);
        }
        run.show_only = false;
    }
    world.battle_data.reset();
    const FighterSlot fresh{};
    for (FighterSlot& fighter : world.fighters)
        fighter = fresh;
}
