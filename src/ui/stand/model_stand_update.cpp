/*
 * Advances the stand by one update and does nothing until it is ready. The load step runs first,
 * then a changed build and a single-part request are looked up, then pointer and buttons give this
 * update's turn, and last the yaws, the slots' glide and the part's growth move on. A lookup that
 * is still loading leaves its request standing, so it is made again next update. The drag step has
 * to precede the movement, which reads the turn and the by-hand flag it sets.
 */
#include "ui/stand/model_stand_update.h"

#include <algorithm>
#include <numbers>

#include "ui/pointer/pointer_state.h"
#include "ui/stand/model_stand.h"
#include "ui/stand/model_stand_state.h"
#include "ui/stand/stand_load.h"
#include "ui/ui.h"

namespace {

constexpr float kStandDragRadians = 0.015f;   // per screen unit
constexpr float kStandTurnStep = 0.05235988f; // 3 degrees an update
constexpr std::uint32_t kStandTurnLeft = 1u << 0;
constexpr std::uint32_t kStandTurnRight = 1u << 1;
constexpr float kStandGlideKeep = 0.95f;
// The single-precision difference, not 0.05 typed in.
constexpr float kStandGlidePull = 1.0f - kStandGlideKeep;
constexpr std::int32_t kStandGrowSteps = 15;
constexpr std::int32_t kStandHangarPlace = 6;

void stand_main_lookup(Ui& ui, ModelStand& stand, const std::array<float, 5>& row)
{
    bool whole = false;
    bool loading = false;
    const bool need_chip = stand.place != 3 && stand.place != 5;
    SceneFighter* found = model_stand_machine_for_build(ui, stand, stand.build, need_chip, &whole, &loading);
    // build_changed stays set and the previous machine stays in place until the load has ended.
    if (loading)
        return;
    stand.build_changed = false;
    build_part_mask(stand.build, stand.part_mask);
    stand.machine = found;
    // Found but not whole means it is shown spread out as parts; such a machine gets no automatic
    // spin in the update.
    stand.machine_as_parts = found != nullptr && !whole;
    stand.spin = row[4];
    if (found == nullptr)
        return;
    if (stand.machine_as_parts) {
        stand.machine_pos = model_stand_slot_point(stand, *found, false);
        if (stand.place != 0)
            stand.machine_yaw = row[3];
    } else if (stand.place != 0) {
        stand.machine_pos = {row[0], row[1], row[2]};
        stand.machine_yaw = row[3];
    } else {
        stand.machine_pos = model_stand_slot_point(stand, *found, false);
        stand.machine_yaw = row[3];
    }
}

void stand_single_lookup(Ui& ui, ModelStand& stand, const std::array<float, 5>& row)
{
    ResolvedBuild single = stand_cleared_build();
    switch (stand.single_kind) {
    case 0:
        single.body = stand.single_index;
        break;
    case 1:
        single.leg = stand.single_index;
        break;
    case 2:
        single.weapon_rows[0] = stand.single_index;
        break;
    default:
        single.weapon_rows[2] = stand.single_index;
        break;
    }
    bool loading = false;
    SceneFighter* found = model_stand_machine_for_build(ui, stand, single, false, nullptr, &loading);
    if (loading)
        return;
    // Needs single_kind, so it must run before the kind is cleared below. A machine without a fit
    // row is dropped, as there is no place to put the part.
    stand.single_fit_row = found != nullptr ? model_stand_fit_row(stand, stand.single_kind, *found) : -1;
    if (stand.single_fit_row < 0)
        found = nullptr;
    stand.single_machine = found;
    // Marks the request as answered, whether or not a machine was found, so it is not looked up
    // again.
    stand.single_kind = -1;
    stand.single_grow = 0;
    stand.single_yaw = row[3];
}

} // namespace

void model_stand_update(Ui& ui, ModelStand& stand)
{
    if (!stand.ready)
        return;
    model_stand_begin_load(ui, stand);
    const std::array<float, 5>& row =
        stand.places[std::size_t(std::clamp(stand.place, 0, ModelStand::kPlaces - 1))];
    if (stand.build_changed)
        stand_main_lookup(ui, stand, row);
    if (stand.single_kind >= 0)
        stand_single_lookup(ui, stand, row);

    model_stand_drag(ui, stand);
    // Spin is in degrees an update: 1 becomes about 0.01745 radians. It pauses while the user
    // turns by hand.
    const float spin_step = stand.turning_by_hand ? 0.0f : std::numbers::pi_v<float> * stand.spin / 180.0f;
    if (stand.machine != nullptr && !stand.machine_as_parts)
        stand.machine_yaw += spin_step;
    // The hand turns the single part in preference to the main machine, never both.
    if (stand.single_machine != nullptr)
        stand.single_yaw += stand.turn;
    else if (stand.machine != nullptr)
        stand.machine_yaw += stand.turn;

    for (std::int32_t k = 0; k < ModelStand::kSlots; ++k) {
        StandSlot& slot = stand.slots[std::size_t(k)];
        if (!slot.shown || slot.machine == nullptr)
            continue;
        slot.yaw += spin_step;
        if (k == stand.highlighted)
            slot.yaw += stand.turn;
        const std::array<float, 3> target =
            model_stand_slot_point(stand, *slot.machine, k != stand.highlighted);
        // Each update covers a twentieth of the remaining distance: from x = 8 towards 0 a slot
        // goes to 7.6, then 7.22.
        for (std::size_t i = 0; i < 3; ++i)
            slot.pos[i] = slot.pos[i] * kStandGlideKeep + target[i] * kStandGlidePull;
    }

    if (stand.single_machine != nullptr)
        stand.single_grow = std::min(stand.single_grow + 1, kStandGrowSteps);
    stand.update_count += 1;
}

void model_stand_drag(Ui& ui, ModelStand& stand)
{
    PointerState& pointer = ui.pointer;
    stand.turn = 0.0f;
    if (!stand.dragging && pointer.clicked && ui_pointer_in(pointer, stand.drag_rect)) {
        // A click with nothing to turn is left unconsumed for the screen.
        const bool something = stand.place == kStandHangarPlace || stand.machine != nullptr ||
                               stand.single_machine != nullptr || stand.highlighted >= 0;
        if (something) {
            stand.dragging = true;
            stand.drag_last_x = pointer.x;
            pointer.clicked = false; // the screen must not act on it too
        }
    }
    if (stand.dragging) {
        if (pointer.present && pointer.held) {
            // Only the movement since the last update counts, and on the first one it is zero.
            // Moving 20 units right turns by -0.3 radians.
            stand.turn -= (pointer.x - stand.drag_last_x) * kStandDragRadians;
            stand.drag_last_x = pointer.x;
            pointer.moved = false;
        } else {
            stand.dragging = false;
        }
    }
    const bool left = (ui.extra_buttons & kStandTurnLeft) != 0;
    const bool right = (ui.extra_buttons & kStandTurnRight) != 0;
    // Both buttons together cancel to no turn, yet still count as turning by hand and so hold the
    // spin.
    stand.turn += float(int(left) - int(right)) * kStandTurnStep;
    stand.turning_by_hand = stand.dragging || left || right;
}
