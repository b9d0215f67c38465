/*
 * Records what the screens ask of the stand and answers small questions about it. The main build
 * and a single part only wait here until the next update looks them up, while slot machines are
 * requested directly by the highlight call. That call picks at most one slot each time, so it has
 * to be repeated for the rest to fill. Machine pointers are borrowed from the stand's cache, so
 * clearing one frees nothing.
 */
#include "ui/stand/model_stand_state.h"

#include <algorithm>

#include "ui/stand/model_stand.h"
#include "ui/stand/stand_class_points.h"
#include "ui/stand/stand_load.h"

namespace {

constexpr float kStandSlotShift = 8.0f;

bool stand_place_shifts(std::int32_t place)
{
    return place == 2 || place == 3;
}

const std::vector<std::int32_t>* stand_fit_list(const ModelStand& stand, std::int32_t kind)
{
    switch (kind) {
    case 0:
        return &stand.fit_body;
    case 1:
        return &stand.fit_leg;
    case 2:
        return &stand.fit_arm;
    case 3:
        return &stand.fit_back;
    default:
        return nullptr;
    }
}

std::int32_t stand_fit_class(std::int32_t kind, const SceneFighter& machine)
{
    // Indexed by kind without a check: model_stand_fit_row calls this only after stand_fit_list
    // has accepted the kind as 0 to 3.
    static constexpr FighterPart kParts[] = {kPartBody, kPartLeg, kPartArmA, kPartBackA};
    return machine.classes[std::size_t(kParts[kind])];
}

} // namespace

ResolvedBuild stand_cleared_build()
{
    ResolvedBuild build;
    build.color = 0;
    build.sticker = kMaxStickerRow;
    return build;
}

void model_stand_reset(ModelStand& stand)
{
    stand.machine = nullptr;
    stand.single_machine = nullptr;
    // Drops a lookup not yet made. The build itself stays, but the main machine returns only after
    // model_stand_set_build raises the flag again.
    stand.build_changed = false;
    stand.dragging = false;
    for (StandSlot& slot : stand.slots)
        slot.shown = false;
    stand.single_kind = -1;
    stand.highlighted = -1;
}

void model_stand_set_build(ModelStand& stand, const ResolvedBuild& build)
{
    stand.build = build;
    stand.build_changed = true;
}

void model_stand_set_drag_rect(ModelStand& stand, const SpriteRect& rect)
{
    stand.drag_rect = rect;
}

void model_stand_show_part(Ui&, ModelStand& stand, std::int32_t kind, std::int32_t index)
{
    if (kind >= 0 && kind <= 3 && index >= 0) {
        // Only the request is stored; a single machine already on show stays until the update has
        // an answer for this one.
        stand.single_kind = kind;
        stand.single_index = index;
        return;
    }
    stand.single_machine = nullptr;
    stand.single_kind = -1;
}

void model_stand_set_slot_builds(ModelStand& stand, const ResolvedBuild* builds, std::int32_t count)
{
    stand.highlighted = -1;
    // All six slots are replaced, not just the first count, so no build from an earlier list
    // survives past the new end.
    for (StandSlot& slot : stand.slots)
        slot = StandSlot{stand_cleared_build()};
    const std::int32_t n = builds == nullptr ? 0 : std::clamp(count, 0, ModelStand::kSlots);
    for (std::int32_t k = 0; k < n; ++k) {
        stand.slots[std::size_t(k)].build = builds[k];
        stand.slots[std::size_t(k)].present = true;
    }
}

void model_stand_highlight_slot(Ui& ui, ModelStand& stand, std::int32_t slot)
{
    if (!stand.ready)
        return;
    const bool in_range = slot >= 0 && slot < ModelStand::kSlots;
    if (in_range && stand.slots[std::size_t(slot)].present) {
        StandSlot& chosen = stand.slots[std::size_t(slot)];
        if (chosen.machine != nullptr) {
            chosen.shown = true;
            stand.highlighted = slot;
        } else {
            stand.highlighted = -1;
        }
    } else {
        stand.highlighted = -1;
    }
    // Placed after the highlighting, so a slot already loaded can still be shown while another
    // load is running or queued.
    if (!model_stand_idle(stand))
        return;

    // One slot machine at a time, and only while nothing else loads; slots 3 to 5 load only
    // when highlighted.
    auto waiting = [&](std::int32_t k) {
        const StandSlot& s = stand.slots[std::size_t(k)];
        return s.present && s.machine == nullptr;
    };
    std::int32_t pick = -1;
    if (in_range && waiting(slot)) {
        pick = slot;
    } else {
        // The highlighted slot goes first, otherwise the first waiting one of slots 0 to 2,
        // counted down at place 3. With slots 0 and 2 waiting there, i = 0 gives k = 2 and slot 2
        // is picked; at other places it is slot 0.
        const bool backwards = stand.place == 3;
        for (std::int32_t i = 0; i < 3 && pick < 0; ++i) {
            const std::int32_t k = backwards ? 2 - i : i;
            if (waiting(k))
                pick = k;
        }
    }
    if (pick < 0)
        return;

    StandSlot& target = stand.slots[std::size_t(pick)];
    bool whole = false;
    bool loading = false;
    SceneFighter* machine =
        model_stand_machine_for_build(ui, stand, target.build, stand.place != 3, &whole, &loading);
    // The slot stays present without a machine, so it still counts as waiting and a later call
    // asks again.
    if (loading)
        return;
    // A slot takes only a whole machine. Clearing present ends the waiting, so a build that cannot
    // be had is not asked for on every call and does not hold up the slots after it.
    if (machine == nullptr || !whole) {
        target.present = false;
        return;
    }
    target.machine = machine;
    // Starts at the shifted point; once the slot is highlighted, the update glides it to the
    // unshifted one.
    target.pos = model_stand_slot_point(stand, *machine, true);
    target.yaw = stand.places[std::size_t(stand.place)][3];
}

void model_stand_clear_highlights(ModelStand& stand)
{
    for (StandSlot& slot : stand.slots)
        slot.shown = false;
    stand.highlighted = -1;
}

bool model_stand_held(const ModelStand& stand)
{
    return stand.dragging;
}

float model_stand_hand_turn(const ModelStand& stand)
{
    return stand.turn;
}

void model_stand_drag_clear(ModelStand& stand)
{
    stand.dragging = false;
    stand.turning_by_hand = false;
    stand.turn = 0.0f;
}

void model_stand_count_update(ModelStand& stand)
{
    ++stand.update_count;
}

std::array<float, 3> model_stand_place_point(const ModelStand& stand)
{
    const std::array<float, 5>& row =
        stand.places[std::size_t(std::clamp(stand.place, 0, ModelStand::kPlaces - 1))];
    return {row[0], row[1], row[2]};
}

bool model_stand_idle(const ModelStand& stand)
{
    return stand.job == nullptr && !stand.request_pending;
}

void build_part_mask(const ResolvedBuild& build, std::array<bool, 6>& mask)
{
    mask[0] = build.body >= 0;
    mask[1] = build.leg >= 0;
    for (std::size_t w = 0; w < 4; ++w)
        mask[2 + w] = build.weapon_rows[w] >= 0;
}

std::int32_t model_stand_fit_row(const ModelStand& stand, std::int32_t kind, const SceneFighter& machine)
{
    const std::vector<std::int32_t>* list = stand_fit_list(stand, kind);
    if (list == nullptr)
        return -1;
    const std::int32_t machine_class = stand_fit_class(kind, machine);
    // A class of -1 or one past the list has no row: with four entries, class 4 gives -1.
    if (machine_class < 0 || std::size_t(machine_class) >= list->size())
        return -1;
    return (*list)[std::size_t(machine_class)];
}

std::int32_t stand_machine_class(const SceneFighter& machine)
{
    const std::int32_t leg = machine.classes[kPartLeg];
    return leg >= 0 ? leg : machine.classes[kPartBody];
}

std::array<float, 3> model_stand_slot_point(const ModelStand& stand, const SceneFighter& machine, bool shift)
{
    // Clamped for the table reads, so place 9 would use row 6.
    const std::size_t place = std::size_t(std::clamp(stand.place, 0, ModelStand::kPlaces - 1));
    const std::int32_t set = stand.class_point_sets[place];
    std::array<float, 3> point;
    // A negative set means the place has one point for every machine; otherwise the point depends
    // on the machine's class.
    if (set < 0) {
        const std::array<float, 5>& row = stand.places[place];
        point = {row[0], row[1], row[2]};
    } else {
        point = stand_class_point(set, stand_machine_class(machine));
    }
    if (shift && stand_place_shifts(stand.place))
        point[0] += kStandSlotShift;
    return point;
}
