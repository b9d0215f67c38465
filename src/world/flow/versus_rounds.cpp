/*
 * Runs the flow of a versus round, one step per call of world_read_pad_inputs(). That call first
 * turns each seat's pad into edge and auto-repeat words, then drops fallen fighters and counts the
 * sides left, and last advances round_state through the over delay, the menu and the tally to
 * done. The menu and its box read the fresh edge and repeat words, so the pads must be taken in
 * before the state switch. All state kept between steps sits in world.vs, and the step returns at
 * once while its active byte is 0.
 */
#include "world/flow/versus_rounds.h"

#include <algorithm>

namespace {

constexpr std::int32_t kRepeatStep = 2;
constexpr std::int32_t kRepeatRate = 30;
constexpr std::int32_t kStickThreshold = 64;
constexpr std::uint16_t kUp = 1;
constexpr std::uint16_t kDown = 2;
constexpr std::uint16_t kLeft = 4;
constexpr std::uint16_t kRight = 8;
// Two bits each; a press of either one counts.
constexpr std::uint16_t kConfirm = 0x110;
constexpr std::uint16_t kCancel = 0x220;
constexpr std::int32_t kRoundOverSteps = 120;
constexpr std::int32_t kMenuSteps = 30;
constexpr std::int32_t kMenuItems = 4;
constexpr std::int32_t kMenuBoxItem = 3;
constexpr std::int32_t kBoxItems = 2;
// 22 is 0x10 + 0x04 + 0x02: up and down on d-pad or left stick, with repeat, wrapping only on a
// fresh push so that a held direction stops at the end of the list. The box adds 0x01 for left and
// right.
constexpr std::uint32_t kMenuFlags = 22;
constexpr std::uint32_t kBoxFlags = 23;
// Menu items 0..3 give results 2..5, so item 3 and a forced end both report 5.
constexpr std::int32_t kResultBase = 2;
constexpr std::int32_t kForcedResult = 5;

constexpr std::uint32_t kCursorHorizontal = 0x01;
constexpr std::uint32_t kCursorRepeat = 0x02;
constexpr std::uint32_t kCursorWrapOnPress = 0x04;
constexpr std::uint32_t kCursorWrap = 0x08;
constexpr std::uint32_t kCursorLeftStick = 0x10;
constexpr std::uint32_t kCursorNoDpad = 0x40;

// Rates outside 1..59 give 1, which also keeps zero out of the division. The quotient is
// truncated: 30 gives 2, 40 gives 1.
std::int32_t repeat_factor(std::int32_t rate)
{
    return rate <= 0 || rate >= 60 ? 1 : 60 / rate;
}

// A fighter needs both durability and at least one slot holding a ready weapon, so losing the last
// ready weapon puts it out too.
bool fighter_counts(const FighterSlot& f)
{
    if (f.in_use == 0 || f.combat.durability <= 0) {
        return false;
    }
    for (int k = 0; k < 4; ++k) {
        if (f.combat.slots[k].weapon_id != -1 && f.combat.slots[k].ready != 0) {
            return true;
        }
    }
    return false;
}

// Durability is not looked at, so a seat whose fighter was knocked out can still work the menu.
bool seat_drives_fighter(const World& world, std::int32_t seat)
{
    for (const FighterSlot& f : world.fighters) {
        if (f.in_use != 0 && f.seat == seat) {
            return true;
        }
    }
    return false;
}

// Steps a cursor by the first playing seat that moves it.
void move_cursor(const World& world, std::int32_t& cursor, std::int32_t items, std::uint32_t flags)
{
    const VersusBlock& vs = world.vs;
    for (std::int32_t s = 0; s < World::kSeats; ++s) {
        if (!seat_drives_fighter(world, s)) {
            continue;
        }
        // Stopping at the first seat that moves keeps two seats from stepping the cursor twice in
        // one step. A seat pushing against a stopped end returns 0 and leaves the turn to the
        // next.
        if (pad_cursor_step(vs.button_repeats[s], vs.stick_repeats[s], cursor, 0, items, flags) != 0) {
            return;
        }
    }
}

bool any_seat_pressed(const World& world, std::uint16_t mask)
{
    for (std::int32_t s = 0; s < World::kSeats; ++s) {
        if (seat_drives_fighter(world, s) && (world.vs.button_repeats[s].pressed & mask) != 0) {
            return true;
        }
    }
    return false;
}

void round_menu(World& world)
{
    VersusBlock& vs = world.vs;
    // Counts from 0 at the menu's opening; kRoundChosen carries the same count on to 30, so even
    // an instant choice waits before the tally.
    if (vs.round_counter < kMenuSteps) {
        vs.round_counter += 1;
    }
    const bool confirm = any_seat_pressed(world, kConfirm);
    const bool cancel = any_seat_pressed(world, kCancel);
    if (vs.confirm_open == 0) {
        // The cursor moves before the buttons act, so a direction and a confirm in the same step
        // choose the item just reached.
        move_cursor(world, vs.menu_cursor, kMenuItems, kMenuFlags);
        if (confirm) {
            if (vs.menu_cursor == kMenuBoxItem) {
                vs.confirm_open = 1;
                vs.confirm_cursor = 1;
            } else {
                vs.round_state = kRoundChosen;
            }
        } else if (cancel) {
            vs.menu_cursor = kMenuBoxItem;
        }
        // Leaving here keeps the press that opened the box from also answering it.
        return;
    }
    move_cursor(world, vs.confirm_cursor, kBoxItems, kBoxFlags);
    if (confirm) {
        if (vs.confirm_cursor == 0) {
            // menu_cursor is still 3 here, so the tally reports result 5.
            vs.round_state = kRoundChosen;
        } else if (vs.confirm_cursor == 1) {
            vs.confirm_open = 0;
        }
    } else if (cancel) {
        vs.confirm_cursor = 1;
    }
}

void round_tally(World& world)
{
    VersusBlock& vs = world.vs;
    // With nobody left in, the round is a draw and no tally changes.
    if (!world_vs_nobody_in(world)) {
        for (std::int32_t i = 0; i < World::kFighters; ++i) {
            const FighterSlot& f = world.fighters[i];
            if (f.in_use == 0 || f.seat < 0 || f.seat >= World::kSeats) {
                continue;
            }
            // A fighter of seat 2 adds to entry 2 when still in, to entry 6 when out.
            vs.tallies[vs.in_versus[i] != 0 ? f.seat : 4 + f.seat] += 1;
        }
    }
    vs.round_result = vs.menu_cursor + kResultBase;
    vs.round_state = kRoundDone;
}

} // namespace

// With a = 2 and b = 30 the factor is 2: a held button first repeats on the 20th call after its
// press (2 x 10), then every 4th, because the counter restarts at 2 x (10 - 2) = 16.
void pad_repeat_axis(VersusBlock::ButtonRepeat& r, std::int32_t a, std::int32_t b)
{
    const std::int32_t c = repeat_factor(b);
    r.reserved_6 = 0;
    r.repeat = 0;
    if (r.pressed != 0) {
        // A press reports just the new buttons; a later repeat reports everything held.
        r.repeat = r.pressed;
        r.counter = 0;
    } else if (r.held != 0) {
        r.counter = static_cast<std::uint16_t>(r.counter + 1);
        if (r.counter >= c * (b / 3)) {
            r.repeat = r.held;
            r.counter = static_cast<std::uint16_t>(c * (b / 3 - a));
        }
    }
}

void pad_stick_to_dpad(VersusBlock::StickRepeat& r, std::int16_t x, std::int16_t y, std::int32_t a)
{
    std::uint16_t dir = 0;
    std::int32_t e = 0;
    if (x >= kStickThreshold) {
        dir |= kRight;
        // e adds up how far both axes pass the threshold, so a diagonal push reaches the fast
        // repeat sooner.
        e += x - 63;
    } else if (x <= -kStickThreshold) {
        dir |= kLeft;
        e += -x - 63;
    }
    if (y >= kStickThreshold) {
        dir |= kUp;
        e += y - 63;
    } else if (y <= -kStickThreshold) {
        dir |= kDown;
        e += -y - 63;
    }
    r.previous = r.directions;
    r.directions = dir;
    r.entered = static_cast<std::uint16_t>(dir & ~r.previous);
    r.released = static_cast<std::uint16_t>(r.previous & ~dir);
    const std::int32_t c = repeat_factor(a);
    r.repeat = 0;
    if (r.entered != 0) {
        r.repeat = r.entered;
        r.counter = 0;
    } else if (dir != 0) {
        r.counter = static_cast<std::uint16_t>(r.counter + 1);
        if (r.counter >= c * (a / 3)) {
            r.repeat = dir;
            // q is 1 while e is below 24576 and 0 from there on. With a = 30 the counter restarts
            // at 2 x (10 - 1 - 1) = 16, a repeat every 4 calls, or at 18, every 2 calls.
            const std::int32_t q = e / 2 < 24577 ? (0x6000 - e / 2) / 12289 : 0;
            r.counter = static_cast<std::uint16_t>(c * (a / 3 - q - 1));
        }
    }
}

std::int32_t pad_cursor_step(const VersusBlock::ButtonRepeat& buttons, const VersusBlock::StickRepeat& stick,
                             std::int32_t& value, std::int32_t first, std::int32_t count, std::uint32_t flags)
{
    const std::int32_t last = count == 0 ? first : first + count - 1;
    const std::int32_t old = value;
    const bool horizontal = (flags & kCursorHorizontal) != 0;
    const std::uint16_t increase = horizontal ? kRight : kDown;
    const std::uint16_t decrease = horizontal ? kLeft : kUp;
    const std::uint16_t axis = increase | decrease;
    const bool repeats = (flags & kCursorRepeat) != 0;

    std::int32_t step = 0;
    bool fresh = false;
    const auto source = [&](std::uint16_t word) {
        step += (word & increase) != 0 ? 1 : 0;
        step -= (word & decrease) != 0 ? 1 : 0;
    };
    if ((flags & kCursorNoDpad) == 0) {
        source(repeats ? buttons.repeat : buttons.pressed);
        // Taken from the edges even when the step comes from the repeat words, which is how
        // kCursorWrapOnPress tells a new push from a held one.
        fresh = fresh || (buttons.pressed & axis) != 0;
    }
    if ((flags & kCursorLeftStick) != 0) {
        source(repeats ? stick.repeat : stick.entered);
        fresh = fresh || (stick.entered & axis) != 0;
    }
    const std::int32_t moved = old + step;
    std::int32_t result;
    if (count > 1 && ((flags & kCursorWrap) != 0 || ((flags & kCursorWrapOnPress) != 0 && fresh))) {
        if (moved < first) {
            value = last;
            // The result is the step as if the list went on past its end: with 4 items from 0,
            // going up from 0 sets value 3 and returns 3 - (0 + 4) = -1, not 3.
            result = last - (old + count);
        } else if (moved > last) {
            value = first;
            result = first - (old - count);
        } else {
            value = moved;
            result = moved - old;
        }
        return result;
    }
    // Without wrapping, a push against an end returns 0. The inner max keeps the clamp bounds in
    // order for a negative count.
    value = std::clamp(moved, first, std::max(first, last));
    return value - old;
}

void world_read_pad_inputs(World& world, const StepInput& input)
{
    VersusBlock& vs = world.vs;
    if (vs.active == 0) {
        return;
    }
    for (std::int32_t s = 0; s < World::kSeats; ++s) {
        const SeatPad& pad = input.pads[s];
        VersusBlock::ButtonRepeat& b = vs.button_repeats[s];
        b.previous = b.held;
        b.held = pad.held;
        b.pressed = pad.pressed;
        pad_repeat_axis(b, kRepeatStep, kRepeatRate);
        pad_stick_to_dpad(vs.stick_repeats[s], pad.left_x, pad.left_y, kRepeatRate);
    }

    const RumbleContext& ctx = world.rumble[std::clamp(world.battle_state.rumble_group, 0, 3)];
    std::int32_t fighters = 0;
    std::int32_t teams[World::kFighters];
    std::int32_t team_count = 0;
    for (std::int32_t i = 0; i < World::kFighters; ++i) {
        if (!fighter_counts(world.fighters[i])) {
            // Flags are only cleared here, so a fighter that is out stays out. This runs in every
            // round state, so one that falls during the delay or the menu is out at the tally.
            vs.in_versus[i] = 0;
            continue;
        }
        if (vs.in_versus[i] == 0) {
            continue;
        }
        fighters += 1;
        const std::int32_t team = ctx.roster[i].pilot_team;
        // A fighter without a team is a team of its own.
        const std::int32_t key = team >= 0 ? team : -1 - i;
        if (std::find(teams, teams + team_count, key) == teams + team_count) {
            teams[team_count++] = key;
        }
    }

    const std::int32_t sides = world.rules[1] != 0 ? team_count : fighters;
    // Zero sides also ends the round, as when the last two fall in the same step.
    if (sides <= 1 && vs.round_state == kRoundPlaying) {
        vs.round_state = kRoundOver;
        vs.round_counter = 0;
        return;
    }
    switch (vs.round_state) {
    case kRoundOver:
        vs.round_counter += 1;
        if (vs.round_counter >= kRoundOverSteps) {
            vs.round_state = kRoundMenu;
            vs.round_counter = 0;
            vs.menu_cursor = 0;
            vs.confirm_open = 0;
        }
        break;
    case kRoundMenu:
        round_menu(world);
        break;
    case kRoundChosen:
        if (vs.round_counter < kMenuSteps) {
            vs.round_counter += 1;
        }
        if (vs.round_counter >= kMenuSteps) {
            vs.round_state = kRoundTally;
        }
        break;
    case kRoundTally:
        round_tally(world);
        break;
    case kRoundForcedEnd:
        vs.round_result = kForcedResult;
        vs.round_state = kRoundDone;
        break;
    default:
        break;
    }
}

// Stays true through the menu, the tally and the done state.
bool world_vs_round_over(const World& world)
{
    return world.vs.active != 0 && world.vs.round_state > 0;
}

bool world_vs_nobody_in(const World& world)
{
    for (const std::uint8_t flag : world.vs.in_versus) {
        if (flag != 0) {
            return false;
        }
    }
    return true;
}
