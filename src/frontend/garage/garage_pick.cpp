/*
 * Applies a pick in the garage's part inventory and carries its result from the editor to the
 * model stand, the world's garages and the caller's step. The editor is changed first; its build,
 * owners and status are then written back even when the pick is refused.
 */
#include "frontend/garage/garage_pick.h"

#include "frontend/front_end.h"
#include "frontend/garage/build_editor.h"
#include "frontend/garage/garage_status.h"
#include "frontend/garage/part_inventory.h"
#include "tables/part_catalogue.h"
#include "tables/resolved_build.h"
#include "ui/stand/model_stand_state.h"
#include "ui/ui_sound.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kPickCueChanged = 29;
constexpr std::int32_t kPickCueAccept = 5;
constexpr std::int32_t kPickCueRefused = 8;

} // namespace

void garage_stand_show_editor(FrontEnd& front_end, Ui& ui, const BuildEditor& editor)
{
    (void)ui;
    if (front_end.world == nullptr)
        return;
    // Resolved into a local from the editor's build and the owned parts, so the garages are not
    // written here.
    ResolvedBuild build;
    build_resolve(build, front_end.world->garages.owned, editor.build);
    model_stand_set_build(*front_end.stand, build);
}

void garage_pick_part(FrontEnd& front_end, Ui& ui, BuildEditor& editor, std::int32_t& step)
{
    if (front_end.world == nullptr)
        return;
    Garages& garages = front_end.world->garages;
    const PartCatalogue& catalogue = *front_end.catalogue;
    bool changed = false;
    std::int32_t dropped = 0;
    const bool picked = inventory_pick_part(catalogue, garages, editor, changed, dropped);
    if (changed) {
        ui_play_sound(ui, 0, kPickCueChanged);
        garage_stand_show_editor(front_end, ui, editor);
    }
    // Sounds on every pick, after the change cue if there was one.
    ui_play_sound(ui, 0, picked ? kPickCueAccept : kPickCueRefused);
    if (dropped > 0)
        step = kGarageStepOptionsDropped;
    // An editor whose garage is out of range keeps its build to itself.
    if (editor.garage >= 0 && editor.garage < Garages::kBuilds)
        garages.builds[std::size_t(editor.garage)] = editor.build;
    inventory_store_owners(editor.lists, garages.owned);
    // Comes last, so the garages already hold the edited build and owners.
    editor.status = garage_mark_if_owned(catalogue, garages, editor.garage);
}
