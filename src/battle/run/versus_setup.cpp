/*
 * Sets up a versus fight from the entry screen's request, taking it from seats to entrants, then
 * to the stage, the fighter models, the battle data and the world's slots, and last to views,
 * sound and HUD. Entrant k is fighter slot k throughout, while buttons and start points are
 * indexed by seat. A failed step returns false with the work done so far left in run and world,
 * and run.active is set only when everything has succeeded.
 */
#include <algorithm>
#include <cstdio>
#include <memory>

#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "audio/sound_banks.h"
#include "battle/camera/battle_camera.h"
#include "battle/hud/hud_load.h"
#include "battle/run/battle_run.h"
#include "battle/run/fight_kind_setups.h"
#include "battle/run/versus_entrants.h"
#include "battle/scene/scene_services.h"
#include "battle/scene/stage_objects.h"
#include "battle/sound/battle_sounds.h"
#include "battle/sound/sound_listener.h"
#include "packs/pack_library.h"
#include "render/renderer_scopes.h"
#include "render/renderer_views.h"
#include "tables/roster_tables.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_reset.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/fighter_slot_of.h"
#include "world/stage/stage_events.h"
#include "world/world.h"
#include "world_loaders/battle_data_build.h"
#include "world_loaders/fight_roster_build.h"
#include "world_loaders/fighter_models_build.h"

namespace {

constexpr std::int16_t kFreePlace = -2;
constexpr float kListenerPosition[3] = {0.0f, 0.0f, 0.0f};
constexpr float kListenerForward[3] = {0.0f, 0.0f, 1.0f};
constexpr float kListenerUp[3] = {0.0f, 1.0f, 0.0f};
constexpr int kMutedBankSlots[2] = {1, 2};

// The seats of the versus entry screen: a seat fights with the kept machine it chose when
// that machine read whole, else with its stock machine.
void entry_seats(const FightRequest& request, VsSeatEntry (&seats)[4], std::vector<VsSavedMachine>& saved)
{
    // Each kept machine gets an entry even when it did not read whole, because the seats choose by
    // index into this list; leaving one out would shift the later choices.
    saved.clear();
    for (const FightKeptMachine& kept : request.kept_machines) {
        VsSavedMachine& machine = saved.emplace_back();
        machine.in_use = kept.read_ok;
        machine.build_row = kept.row;
        std::copy(kept.buttons.begin(), kept.buttons.end(), machine.buttons);
    }
    for (int seat = 0; seat < 4; ++seat) {
        seats[seat].entered = request.seat_joined[std::size_t(seat)];
        seats[seat].stock_build = request.seat_builds[std::size_t(seat)];
        seats[seat].saved_choice = request.seat_kept[std::size_t(seat)];
    }
}

// Marks every place of the roster free, including those past the entrant count, so nothing of an
// earlier fight shows through.
void reset_group_slots(RumbleContext& group, std::int32_t entrants)
{
    group.entrants = entrants;
    for (BattleSlotEntry& entry : group.roster) {
        entry = BattleSlotEntry{};
        entry.player = kFreePlace;
        entry.value = -1;
        entry.ticket.opponent = -1;
    }
}

// One view draws unsplit: the renderer gets no views then.
void views_from_layout(Renderer& renderer, const ViewLayout& layout)
{
    float frames[ViewLayout::kViews][4] = {};
    float fills[ViewLayout::kViews][4] = {};
    for (int k = 0; k < ViewLayout::kViews; ++k) {
        const ViewLayout::View& view = layout.view[k];
        const float frame[4] = {view.frame.x, view.frame.y, view.frame.w, view.frame.h};
        const float fill[4] = {view.fill.x, view.fill.y, view.fill.w, view.fill.h};
        std::copy(frame, frame + 4, frames[k]);
        std::copy(fill, fill + 4, fills[k]);
    }
    // All the rectangles are filled in either way; only the count of 0 tells the renderer not to
    // split.
    renderer_set_views(renderer, frames, fills, layout.views > 1 ? layout.views : 0);
}

} // namespace

bool battle_setup(BattleRun& run, World& world, const FightRequest& request, std::string& error)
{
    // Packs, renderer and ui are dereferenced at once and must be set, whereas audio and the
    // roster may be null.
    Audio* const audio = run.services.audio;
    PackLibrary& packs = *run.services.packs;
    Renderer& renderer = *run.services.renderer;
    Ui& ui = *run.services.ui;
    VsSeatEntry seats[4];
    std::vector<VsSavedMachine> saved;
    entry_seats(request, seats, saved);
    const std::int32_t loadouts =
        run.services.roster != nullptr ? std::int32_t(run.services.roster->loadouts.size()) : 0;
    // The stock loadout count is where saved machines start numbering; the same saved_builds go to
    // the stage load and build_stage below, so that these numbers can be resolved there.
    const VsEntrants vs = vs_entrants_build(seats, saved, loadouts);
    if (vs.entrants.empty()) {
        error = "vs: nobody entered";
        return false;
    }

    world_reset_after_vs(world);
    run.vs = true;
    const std::int32_t area = request.stage;
    // Saved before anything can fail, so that the start's undo always has it to give back.
    run.vs_saved_group_index = slot_pair_index(area);
    run.vs_saved_group = world.rumble[run.vs_saved_group_index];
    renderer_set_scope(renderer, kScopeBattle);

    run.scenery = std::make_unique<Scenery>();
    scenery_init(*run.scenery);
    Scenery& scenery = *run.scenery;
    // Entrant 0's model comes with the stage load, which is why the loop below reloads only from
    // slot 1 up.
    if (!stage_load(scenery, renderer, packs, area, vs.entrants[0].build, error,
                    fighter_table_builds_init(vs.saved_builds)))
        return false;
    scenery.day = world.story.day;
    scenery.safe_area = safe_area_wanted(run);

    std::vector<std::int32_t> builds;
    for (std::size_t k = 0; k < vs.entrants.size(); ++k) {
        const std::int32_t build = vs.entrants[k].build;
        builds.push_back(build);
        run.loaded_builds[k] = build;
        if (k >= 1 && !fighter_reload(scenery, renderer, packs, int(k), build, error))
            return false;
    }

    auto data = std::make_shared<BattleData>();
    // A stage without entry points is refused like a failed build; the message is filled in only
    // when build_stage gave no reason.
    if (!build_stage(*data, packs, area, builds, error, vs.saved_builds) || data->entry_points.empty()) {
        if (error.empty())
            error = "no entry points";
        return false;
    }

    if (!fight_effects_start(run, scenery, packs, renderer, area, error))
        return false;

    // The world shares ownership of the battle data, and the slot loop below still reads the
    // builds through the local pointer.
    world.battle_data = data;
    world.story.area_selected = area;
    world.battle_phase = 0;
    world.vs.active = 1;
    world_reset_battle_state(world, kFrontEndBattle);

    fight_double_tap_flags(run, world);

    // The clamp keeps the group index inside 0..3 whatever the battle state holds.
    RumbleContext& group = world.rumble[std::clamp(world.battle_state.rumble_group, 0, 3)];
    reset_group_slots(group, std::int32_t(vs.entrants.size()));
    std::uint32_t seat_mask = 0;
    for (std::size_t k = 0; k < vs.entrants.size(); ++k) {
        const VsEntrant& entrant = vs.entrants[k];
        const std::int32_t slot = std::int32_t(k);
        group.roster[k].f_00 = std::int16_t(slot);
        group.roster[k].player = std::int16_t(entrant.seat);
        BattleSlotState& state = world.battle_state.slots[k];
        const std::vector<FighterBuildRecord>& builds = data->core.builds;
        // A build number outside the table falls back to build 0, and an empty table to a blank
        // record; loadout_id keeps the requested number all the same.
        const bool known = entrant.build >= 0 && std::size_t(entrant.build) < builds.size();
        state.build = builds.empty() ? FighterBuildRecord{} : builds[known ? std::size_t(entrant.build) : 0];
        state.loadout_id = entrant.build;
        // Buttons belong to the seat, not the slot. The 11 values split into three settings and
        // then eight buttons, so index 3 + b ends at 10.
        PlayerButtons& buttons = world.player_buttons[entrant.seat];
        buttons.control = entrant.buttons[0];
        buttons.view_change = entrant.buttons[1];
        buttons.beginner = entrant.buttons[2];
        for (int b = 0; b < 8; ++b)
            buttons.buttons[b] = entrant.buttons[3 + b];
        world.battle_state.start_points[entrant.seat] = slot; // the seat's slot picks its start point
        // The roster entry, build, buttons and start point of this slot are all written before its
        // fighter is reset.
        world_reset_fighter(world, slot);
        world.vs.in_versus[k] = 1;
        // One bit per entered seat: seats 0 and 2 give 1 + 4 = 5, from which the view layout is
        // built.
        seat_mask |= 1u << entrant.seat;
        std::printf("vs: slot %d seat %d build %d\n", slot, entrant.seat, entrant.build);
    }

    StageSetup options;
    options.selector = area;
    options.no_money_crates = 1;
    options.gates_by_command_only = 1;
    options.weights_row = 0;
    // The stage events start once all the fighters are reset, and the object matrices are then
    // taken from the started stage.
    stage_events_init(world.stage, &scenery.stage_record, options, world_rand_table(world), world.random);
    stage_object_matrices_update(scenery.stage_objects, world.stage);

    // The first frames are drawn from the start position, with no earlier step.
    fight_first_cameras(run, world, packs.core(), area, -1);

    // The layout goes to both the renderer and, further down, the HUD, so it has to be built
    // before either.
    run.view_layout = view_layout_build(seat_mask, scenery.safe_area);
    views_from_layout(renderer, run.view_layout);

    if (audio != nullptr) {
        // 2D cues are heard where the versus listener stands.
        const float* cue_place = fixed_vs_listener()->position;
        battle_sound_setup(run.battle_sounds, *audio, scenery.stage_record, area,
                           scenery.stage_objects.sky_craft, world.stage);
        // The two muted bank slots are silenced here each time a fight starts with audio.
        for (const int slot : kMutedBankSlots)
            audio_mute_bank_slot(*audio, slot, true);
        audio_set_2d_place(*audio, cue_place);
        audio_set_listener(*audio, kListenerPosition, kListenerForward, kListenerUp);
    }
    // Ends the battle scope opened before the stage load, so that what the renderer creates from
    // here on, the HUD included, falls under the permanent scope.
    renderer_set_scope(renderer, kScopePermanent);

    if (!hud::hud_load(run.hud, ui, world, error))
        return false;
    run.hud.view_layout = run.view_layout.seats;
    // The HUD draws for the fighter of the first view's seat; a negative slot becomes 0 so that it
    // stays a valid index.
    run.hud.draw_view = std::max(fighter_slot_of(world, run.view_layout.view[0].seat), 0);
    run.active = true;
    return true;
}
