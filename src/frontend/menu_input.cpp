/*
 * Turns pad, pointer and wheel input into cursor moves for the menus, and holds small front end
 * helpers for state music, name entry and the player's name. In ui_menu_move the pad goes first
 * and the pointer counts only if the pad did not move. The pointer takes over a cursor only when
 * it comes onto another item or clicks, which is tracked in the pointer state shared by all menus.
 */
#include "frontend/menu_input.h"

#include <algorithm>

#include "frontend/front_end.h"
#include "save/game_options.h"
#include "ui/pointer/pointer_state.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_feedback.h"
#include "world/world.h"

namespace {

constexpr std::uint16_t kTriggerBits = 0x4000 | 0x8000;
constexpr int kCursorStickFlag = 0x40;
constexpr std::int32_t kNameKinds = 4;

// Notes the list and the item under the pointer; whether the pointer came onto a new
// item (or clicked).
bool menu_pointer_goes_on(PointerState& pointer, const void* items, std::int32_t index)
{
    // An item is known by the address of its rectangles and its index, so the same index in
    // another list counts as new. Leaving an item is noted too, which makes coming back to it
    // count again.
    const bool same = pointer.last_items == items && pointer.last_index == index;
    pointer.last_items = items;
    pointer.last_index = index;
    return !same || pointer.clicked;
}

void menu_moved(Ui& ui, std::int32_t bank, std::int32_t sound)
{
    ui_play_sound(ui, bank, sound);
    ui.pulse_base = ui.tick;
    ui_restart_pulse(ui);
}

} // namespace

// Returns the pad's step, or 1 or -1 for a pointer move, and 0 when the cursor stayed. The
// rectangles start at row first: with first 3, the pointer on rectangle 1 means row 4.
std::int32_t ui_menu_move(Ui& ui, std::int32_t* cursor, std::int32_t first, std::int32_t count, int flags,
                          std::int32_t bank, std::int32_t sound, std::span<const SpriteRect> rects)
{
    int value = *cursor;
    std::int32_t move = count > 0 ? pad_cursor_step(ui.pads[0], &value, first, count, flags) : 0;
    *cursor = value;
    if (move == 0 && !rects.empty()) {
        PointerState& pointer = ui.pointer;
        // A resting pointer is ignored, or it would pull the cursor back after each pad move.
        if (!pointer.moved && !pointer.clicked)
            return 0;
        const std::int32_t n = std::min<std::int32_t>(count, std::int32_t(rects.size()));
        const std::int32_t i = ui_pointer_item(pointer, rects.data(), n);
        // The call comes first in the test so that the pointer's place is noted even when it is on
        // no item.
        if (!menu_pointer_goes_on(pointer, rects.data(), i) || i < 0)
            return 0;
        const std::int32_t row = first + i;
        if (row == *cursor)
            return 0;
        move = row > *cursor ? 1 : -1;
        *cursor = row;
    }
    if (move == 0)
        return 0;
    menu_moved(ui, bank, sound);
    return move;
}

// Wheel only: a negative wheel goes up one value. With first 0 and count 3, value 2 becomes 0 when
// wrapping; otherwise it stays 2 and 0 is returned without a sound. A negative bank changes the
// value silently.
std::int32_t ui_cycle_choice(Ui& ui, std::int32_t& value, std::int32_t first, std::int32_t count, bool wrap,
                             std::int32_t bank, std::int32_t sound)
{
    if (count <= 1 || ui.pointer.wheel == 0)
        return 0;
    const std::int32_t d = ui.pointer.wheel < 0 ? 1 : -1;
    const std::int32_t last = first + count - 1;
    std::int32_t n = value + d;
    if (n < first)
        n = wrap ? last : first;
    if (n > last)
        n = wrap ? first : last;
    if (n == value)
        return 0;
    value = n;
    if (bank >= 0)
        ui_play_sound(ui, bank, sound);
    ui.pulse_base = ui.tick;
    ui_restart_pulse(ui);
    return d;
}

// For scrolling lists: a click on an arrow scrolls, otherwise the pointer picks a shown row. No
// sound is played here.
std::int32_t ui_pointer_choice(Ui& ui, std::int32_t& cursor, std::int32_t& top, std::int32_t visible,
                               std::int32_t count, int flags, std::span<const SpriteRect> rects,
                               const SpriteRect* up_arrow, const SpriteRect* down_arrow)
{
    PointerState& pointer = ui.pointer;
    std::uint16_t step = 0;
    if (up_arrow != nullptr && ui_pointer_in(pointer, *up_arrow)) {
        if (pointer.clicked)
            step = kPadUp;
    } else if (pointer.clicked && down_arrow != nullptr && ui_pointer_in(pointer, *down_arrow)) {
        step = kPadDown;
    }
    if (step != 0) {
        // The click is passed on as a pad press, so arrows follow the same wrapping and scrolling
        // rules as the pad.
        PadState pad{};
        pad.held = pad.pressed = pad.repeat = step;
        int row = cursor;
        int first_shown = top;
        int moved = 0;
        pad_cursor_wrap(pad, &row, &first_shown, 0, count, visible, flags & ~kCursorStickFlag, &moved);
        cursor = row;
        top = first_shown;
        pointer.clicked = false; // the click is used up
        return moved;
    }
    if (rects.empty() || (!pointer.moved && !pointer.clicked))
        return 0;
    // The index counts from the first row shown, so cursor is a place within the visible rows and
    // top stays as it is.
    const std::int32_t n = std::min({visible, count, std::int32_t(rects.size())});
    const std::int32_t i = ui_pointer_item(pointer, rects.data(), n);
    if (!menu_pointer_goes_on(pointer, rects.data(), i) || i < 0 || i == cursor)
        return 0;
    const std::int32_t move = i > cursor ? 1 : -1;
    cursor = i;
    return move;
}

// While a pointer button is in use, both trigger bits are taken out of the copy, so one click does
// not also act as a pad press. The pad state in ui is unchanged.
void menu_input_snapshot(PadState& out, const Ui& ui)
{
    out = ui.pads[0];
    if (ui.pointer.clicked || ui.pointer.right_clicked || ui.pointer.held) {
        out.held = std::uint16_t(out.held & ~kTriggerBits);
        out.pressed = std::uint16_t(out.pressed & ~kTriggerBits);
        out.repeat = std::uint16_t(out.repeat & ~kTriggerBits);
    }
}

// Music -1 means silence and stops what is playing; a state out of range leaves the music alone.
void front_end_play_state_music(FrontEnd& front_end, Ui& ui, std::int32_t state)
{
    if (state < 0 || state >= kFrontEndStateCount)
        return;
    const std::int32_t music = front_end.states[std::size_t(state)].music;
    if (music == -1)
        ui_stop_music(ui);
    else
        ui_play_music(ui, music, true);
}

// Keeps a view of the buffer, not a copy, so the buffer must live as long as it is the target. An
// empty buffer or a kind outside 0..3 keeps the old target.
void front_end_name_target(FrontEnd& front_end, std::int32_t kind, std::span<std::int16_t> buffer)
{
    if (kind < 0 || kind >= kNameKinds || buffer.empty())
        return;
    front_end.name_target_kind = kind;
    front_end.name_target = buffer;
}

void front_end_name_pilot(FrontEnd& front_end)
{
    front_end.name_target_kind = 0;
    if (front_end.world != nullptr)
        front_end.name_target = front_end.world->profile.pilot_name;
}

// Takes the garage noted in hangar_garage; with none chosen (-1) or no world, the earlier target
// stays.
void front_end_name_garage(FrontEnd& front_end)
{
    const std::int32_t garage = front_end.hangar_garage;
    if (garage < 0 || garage >= Garages::kBuilds || front_end.world == nullptr)
        return;
    front_end.name_target_kind = 1;
    front_end.name_target = front_end.world->garages.builds[std::size_t(garage)].name;
}

GameOptions& front_end_game_options(FrontEnd& front_end)
{
    return *front_end.game_options;
}

// Copies codes up to the first negative one and adds a single -1: 5, 9, -1, 7 gives 5, 9, -1. A
// name that fills its whole buffer is ended too, and an empty one leaves the old player name.
void front_end_copy_player_name(FrontEnd& front_end)
{
    if (front_end.world == nullptr)
        return;
    const auto& name = front_end.world->profile.pilot_name;
    if (name[0] < 0)
        return;
    std::vector<std::int16_t> codes;
    for (const std::int16_t code : name) {
        if (code < 0)
            break;
        codes.push_back(code);
    }
    codes.push_back(-1);
    front_end.player_name = std::move(codes);
}
