/*
 * Advances a battle's slots, entrants, letterbox and cues in world.battle_state, which
 * world_reset_battle_state sets up first. A roster place moves in a cycle: entrants clears a
 * finished fighter, return_countdowns frees the place and hands its ticket back, and entrants
 * later draws a new ticket, waits out entrant_timer and resets the fighter. Because entrants runs
 * before return_countdowns, a freed place is filled in a later step at the earliest. Scene texts
 * pass by request and acknowledgement, matched by a sequence number.
 */
#include "world/flow/battle_bookkeeping.h"

#include <algorithm>

#include "world/data/battle_data.h"
#include "world/fighter/fighter_reset.h"
#include "world/fighter/fighter_slot_valid.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/rand_draws.h"
#include "world/flow/rumble_entries.h"
#include "world/game_state/ticket_kind.h"

namespace {

using fixed::kOne;
constexpr std::uint8_t kEmptySticker = 205;
constexpr std::int32_t kOutcomeOn = 0;
constexpr std::int32_t kOutcomeDemo = 3;
constexpr std::int32_t kFocusHold = 600;
// Compared with motion_end_count, as kTakeOutEndTicks is: the demo focus may leave a finished
// fighter after 121, while its slot is cleared after 241.
constexpr std::int32_t kFocusEndTicks = 121;
constexpr std::int32_t kTakeOutEndTicks = 241;
constexpr std::int32_t kReturnSteps = 6;
constexpr std::int32_t kStateLeaving = 6;
constexpr std::int32_t kRumbleTextBase = 2371896;
constexpr std::int32_t kSceneTextVariant0 = 184;
constexpr std::int16_t kPlayerMain = 0;
constexpr std::int16_t kRosterNobody = -2;

RumbleContext& group_context(World& world)
{
    // A group outside 0..3 uses the nearest one: -1 reads group 0, 9 reads group 3.
    return world.rumble[std::clamp(world.battle_state.rumble_group, 0, 3)];
}

const RumbleContext& group_context(const World& world)
{
    return world.rumble[std::clamp(world.battle_state.rumble_group, 0, 3)];
}

FighterBuildRecord empty_build()
{
    FighterBuildRecord b{};
    b.body = -1;
    b.leg = -1;
    b.chip = -1;
    for (std::int32_t& w : b.weapons) {
        w = -1;
    }
    for (std::int32_t& o : b.options) {
        o = -1;
    }
    b.sticker = kEmptySticker;
    return b;
}

void demo_focus(World& world)
{
    BattleState& bs = world.battle_state;
    // The caller runs this on every second step, so adding 2 keeps the timer in steps.
    bs.focus_timer += 2;
    const bool focus_ok = fighter_slot_valid(bs.focus_slot);
    const bool focus_in_use = focus_ok && world.fighters[bs.focus_slot].in_use != 0;
    if (bs.focus_timer <= kFocusHold && focus_in_use &&
        world.fighters[bs.focus_slot].combat.motion_end_count <= kFocusEndTicks) {
        bs.focus_shown = 1;
        return;
    }
    // Each draw moves world.random, so drawing more or less often here changes later draws. A
    // value r of 0 or more gives an offset of 1..5, which skips the current slot: focus 4 and r =
    // 13 give 4 + 3 + 1 = 8, slot 2.
    const std::int32_t r = rand_table_next(world_rand_table(world), world.random);
    // A negative table value leaves a negative remainder: wrap it into 0..5.
    std::int32_t c = (bs.focus_slot + r % 5 + 1) % World::kFighters;
    if (c < 0) {
        c += World::kFighters;
    }
    const FighterSlot& f = world.fighters[c];
    if (f.in_use != 0 && f.combat.durability > 0 && bs.slots[c].removed == 0) {
        bs.focus_slot = c;
        bs.focus_timer = 0;
        bs.focus_shown = 1;
    } else if (focus_in_use) {
        // The candidate is unfit, so the present fighter stays in focus; the timer is not
        // restarted.
        bs.focus_shown = 1;
    } else {
        // With nobody to keep, the timer goes back to 600, so the next call passes the hold and
        // draws again.
        bs.focus_timer = kFocusHold;
    }
}

// Modes 0 and 1 hold the value at 0 and at full; 2 and 3 move it by kOne a call and on arrival
// switch to 1 and 0. Both bounds are checked in each direction, which brings in a value that
// started outside them.
void letterbox(BattleState& bs)
{
    switch (bs.letterbox_mode) {
    case 0:
        bs.letterbox = 0;
        break;
    case 1:
        bs.letterbox = kLetterboxFull;
        break;
    case 2:
        bs.letterbox += kOne;
        if (bs.letterbox >= kLetterboxFull) {
            bs.letterbox = kLetterboxFull;
            bs.letterbox_mode = 1;
        } else if (bs.letterbox <= 0) {
            bs.letterbox = 0;
        }
        break;
    case 3:
        bs.letterbox -= kOne;
        if (bs.letterbox <= 0) {
            bs.letterbox = 0;
            bs.letterbox_mode = 0;
        } else if (bs.letterbox > kLetterboxFull) {
            bs.letterbox = kLetterboxFull;
        }
        break;
    default:
        bs.letterbox = std::clamp(bs.letterbox, 0, kLetterboxFull);
        break;
    }
}

void count_down_entrant_timer(BattleState& bs)
{
    bs.entrant_timer -= kOne;
    // A timer of exactly 0 stays for one more call; only going below it reloads.
    if (bs.entrant_timer < 0) {
        bs.entrant_timer = kEntrantTimerReload;
    }
}

void entrants(World& world)
{
    BattleState& bs = world.battle_state;
    RumbleContext& ctx = group_context(world);
    for (std::int32_t i = 0; i < World::kFighters && i < ctx.entrants; ++i) {
        const std::int16_t player = ctx.roster[i].player;
        // The main player's slot is neither refilled nor taken out here.
        if (player == kPlayerMain) {
            continue;
        }
        if (player == kRosterNobody) {
            // One entrant waits at a time; other empty places stay empty until pending_entrant is
            // -1 again.
            if (bs.pending_entrant != -1) {
                continue;
            }
            const RumbleDraw draw = rumble_draw_ticket(world, bs.rumble_group);
            if (draw.valid) {
                if (world.roster != nullptr) {
                    rumble_fill_entrant(world, *world.roster, bs.rumble_group, i, draw.ticket, draw.queue);
                }
                bs.pending_entrant = i;
                world_store_fighter_build(world, i);
            }
            // Reloaded even when no ticket was drawn, so the wait starts anew at each attempt and
            // a drawn entrant gets the full time.
            bs.entrant_timer = kEntrantTimerReload;
            continue;
        }
        FighterSlot& f = world.fighters[i];
        // Clearing in_use keeps this from running again and restarting the countdown. The roster's
        // player value stays until the countdown ends, which keeps the place from being refilled
        // too soon.
        if (f.in_use != 0 && f.combat.motion_end_count > kTakeOutEndTicks) {
            f.in_use = 0;
            bs.slots[i].removed = 1;
            bs.slots[i].return_countdown = kReturnSteps;
        }
    }

    if (bs.entrant_timer >= kOne) {
        bs.entrant_timer -= kOne;
    } else if (bs.pending_entrant == -1) {
        bs.entrant_timer = kEntrantTimerReload;
    } else {
        // The timer is below kOne here, so the count-down call at the end takes it under zero and
        // reloads it for the next entrant.
        const std::int32_t pending = bs.pending_entrant;
        world_reset_fighter(world, pending);
        bs.pending_entrant = -1;
        count_down_entrant_timer(bs);
    }
    bs.ticks += 1;
}

void return_countdowns(World& world)
{
    BattleState& bs = world.battle_state;
    for (std::int32_t k = 0; k < World::kFighters; ++k) {
        BattleSlotState& s = bs.slots[k];
        if (s.return_countdown <= 0) {
            continue;
        }
        // This runs after entrants in the same step, so a countdown set to 6 is 5 when that step
        // ends and reaches 0 five steps later.
        s.return_countdown -= 1;
        if (s.return_countdown != 0) {
            continue;
        }
        group_context(world).roster[k].player = kRosterNobody;
        if (world.schedule != nullptr && world.roster != nullptr) {
            // Beaten needs both no durability left and the slot's gone mark.
            const bool beaten = world.fighters[k].combat.durability > 0 ? false : s.gone != 0;
            rumble_return_ticket(world, *world.schedule, *world.roster, bs.rumble_group, k, beaten, true);
        }
    }
}

} // namespace

void world_reset_battle_state(World& world, std::int32_t front_end_state)
{
    // A reference to the live state, so whatever is carried over must be read before fresh is
    // stored over it. Carrying scene_text_sequence on keeps an acknowledgement from before the
    // reset from matching a later request.
    const BattleState& old = world.battle_state;
    BattleState fresh{};
    for (int s = 0; s < World::kSeats; ++s) {
        fresh.start_points[s] = old.start_points[s];
    }
    fresh.special_start_point = old.special_start_point;
    fresh.free_play_mode = old.free_play_mode;
    fresh.scene_text_sequence = old.scene_text_sequence;
    fresh.result.half_prize = old.result.half_prize;
    // Zero would name slot 0 as the waiting entrant.
    fresh.pending_entrant = -1;
    for (BattleSlotState& s : fresh.slots) {
        s.sub_phase = 1;
        s.build = empty_build();
    }
    fresh.active = 1;
    fresh.front_end_state = front_end_state;
    fresh.rumble_group = slot_pair_index(world.story.area_selected);
    fresh.outcome = world.battle_phase == kPhaseDemo ? kOutcomeDemo : kOutcomeOn;
    world.battle_state = fresh;
    // Queued after the new state is stored, because the call receives the whole world.
    if (world.schedule != nullptr) {
        rumble_queue_fixed(world, *world.schedule, fresh.rumble_group);
    }
}

void world_battle_bookkeeping(World& world)
{
    BattleState& bs = world.battle_state;
    // Cleared ahead of the active test, so an inactive battle does not keep showing old cues.
    bs.cue_count = 0;
    if (bs.active == 0) {
        return;
    }
    if (world.battle_phase == kPhaseDemo && (world.step_count & 1) == 0) {
        demo_focus(world);
    }
    if (world.battle_phase != kPhaseReplay) {
        letterbox(bs);
    }
    // The -1 leaves no slot out of the busy check. While a fighter is busy or the outcome is
    // decided, places are neither cleared nor filled and a pending entrant waits, but ticks and
    // the timer run on.
    if ((bs.outcome == kOutcomeOn || bs.outcome == kOutcomeDemo) && !world_other_fighter_busy(world, -1)) {
        entrants(world);
    } else {
        bs.ticks += 1;
        count_down_entrant_timer(bs);
    }
    return_countdowns(world);
}

bool world_other_fighter_busy(const World& world, std::int32_t slot)
{
    if (world.battle_phase == kPhaseRefill) {
        return false;
    }
    const RumbleContext& ctx = group_context(world);
    for (std::int32_t i = 0; i < World::kFighters; ++i) {
        const FighterSlot& f = world.fighters[i];
        if (i == slot || f.in_use == 0) {
            continue;
        }
        const std::int32_t state = world.battle_state.slots[i].battle_state;
        // A fighter with a seat is busy in any state but 0. One without a seat counts only on a
        // fixed ticket, and state 6 does not count for it.
        if (f.seat != -1) {
            if (state != 0) {
                return true;
            }
        } else if (ctx.roster[i].ticket.kind == kTicketFixed && state != 0 && state != kStateLeaving) {
            return true;
        }
    }
    return false;
}

bool world_fighter_special_entry(const World& world, const BattleSlotEntry& entry)
{
    if (entry.ticket.kind != kTicketFixed) {
        return false;
    }
    return entry.queue == 1 || world_entry_is_special(world);
}

const FighterBuildRecord& battle_slot_build(const World& world, std::int32_t slot)
{
    // An invalid slot reads slot 0. The reference points into battle_state, so a reset changes
    // what it shows.
    return world.battle_state.slots[fighter_slot_valid(slot) ? slot : 0].build;
}

void world_push_cue(World& world, std::uint8_t kind, std::int32_t value, std::int32_t extra)
{
    BattleState& bs = world.battle_state;
    // A full list drops the cue without telling the caller.
    if (bs.cue_count < 0 || bs.cue_count >= BattleState::kCues) {
        return;
    }
    BattleCue& cue = bs.cues[bs.cue_count];
    // Only the count is reset each step, so the entry may still hold an earlier cue.
    cue = BattleCue{};
    cue.kind = kind;
    cue.step = world.step_count;
    cue.value = value;
    cue.extra = extra;
    bs.cue_count += 1;
}

void world_request_scene_text(World& world, std::int32_t slot, std::int32_t variant, std::int32_t cue)
{
    BattleState& bs = world.battle_state;
    const std::int32_t state = bs.slots[fighter_slot_valid(slot) ? slot : 0].battle_state;
    // State 2 and cue 1 give 2371896 + 16 + 4 = 2371916, or 2371732 for variant 0.
    const std::int32_t code = kRumbleTextBase - (variant == 0 ? kSceneTextVariant0 : 0) + 8 * state + 4 * cue;
    // The search needs scene_texts in ascending order. Without battle data or with an empty list
    // any code passes; an unlisted code leaves an earlier request as it was.
    if (world.battle_data && !world.battle_data->scene_texts.empty() &&
        !std::binary_search(world.battle_data->scene_texts.begin(), world.battle_data->scene_texts.end(),
                            code)) {
        return;
    }
    bs.scene_text_sequence += 1;
    bs.scene_text_code = code;
    bs.scene_text_pending = 1;
}

void world_ack_scene_text(World& world, std::int32_t sequence)
{
    BattleState& bs = world.battle_state;
    // An acknowledgement of an older request is ignored, so a newer text stays pending.
    if (bs.scene_text_pending != 0 && sequence == bs.scene_text_sequence) {
        bs.scene_text_pending = 0;
    }
}
