/*
 * Reads and edits the button and axis binds behind the bindings page. An edit takes a working copy
 * of the player's profile, changes it and stores it whole, so a failure before the store leaves
 * the framework's profile as it was. The item text functions read the live profile instead, and
 * fall back to player 1's when the player has none. Player numbers are zero-based here, while
 * profile ids are one higher. The page's player lives in the screen state and is not part of a
 * profile.
 */
#include "frontend/pc_config/player_binds.h"

#include <vector>

#include "brindle/api/binds_profile.h"
#include "brindle/api/brindle.h"
#include "frontend/pc_config/options_screen_state.h"
#include "pc/input/bind_decode.h"

// The order fixes the page rows: entry 0 is row 29. Axis and code numbers are separate for two_d
// and one-dimensional rows, so axis 0 is both MOVE STICK and LEFT TRIGGER, and code 1 is RS in one
// kind and RT in the other. Slot 0 holds the choice that is tried first.
const std::array<AxisRow, kAxisRowCount> axis_rows = {{
    {"MOVE STICK",
     true,
     0,
     {0, 1},
     {"LS", "RS"},
     "NONE",
     -1,
     "The pad stick that walks and runs. LS is the original's."},
    {"AIM STICK",
     true,
     1,
     {1, 0},
     {"RS", "LS"},
     "NONE",
     -1,
     "The pad stick that aims, and turns under STANDARD. RS is the original's."},
    {"MOUSE AIM",
     true,
     2,
     {2, -1},
     {"ON", ""},
     "OFF",
     -1,
     "The mouse turns and tilts the upper body in a fight."},
    {"LEFT TRIGGER",
     false,
     0,
     {0, 1},
     {"LT", "RT"},
     "NONE",
     3125,
     "The pad trigger that pulls the left trigger, by how far."},
    {"RIGHT TRIGGER",
     false,
     1,
     {1, 0},
     {"RT", "LT"},
     "NONE",
     3126,
     "The pad trigger that pulls the right trigger, by how far."},
    {"WHEEL",
     false,
     2,
     {2, -1},
     {"VIEW", ""},
     "OFF",
     -1,
     "The mouse wheel brings the view nearer and takes it farther."},
}};

namespace {

constexpr std::int32_t kPlayerOneProfile = 1;
constexpr std::int32_t kBindsDefaultProfile = 100;
constexpr std::int32_t kPlayers = 4;
constexpr std::int32_t kBindsFirstAxisRow = 29;

bool axis_has_code(const BindsProfile& profile, const AxisRow& row, std::int32_t code)
{
    if (row.two_d) {
        for (const Axis2dBind& bind : profile.binds_for_axis_2d(row.axis)) {
            if (bind.code == code)
                return true;
        }
        return false;
    }
    for (const Axis1dBind& bind : profile.binds_for_axis_1d(row.axis)) {
        if (bind.code == code)
            return true;
    }
    return false;
}

// A code that does not decode counts as not pad, so binding_replace removes it along with the key
// and mouse binds.
bool pad_input(std::int32_t code)
{
    DecodedInput input;
    return decode_bind(code, input) && input.kind == 2;
}

} // namespace

const BindsProfile* bindings_edited_profile(BrindleHandle* framework, std::int32_t player)
{
    if (framework == nullptr)
        return nullptr;
    // The result points at the framework's own profile, so it is for reading; edits start from
    // bindings_profile_copy.
    if (const BindsProfile* own = brindle_find_binds_profile(framework, player + 1))
        return own;
    return brindle_find_binds_profile(framework, kPlayerOneProfile);
}

bool bindings_profile_copy(BrindleHandle* framework, std::int32_t player, BindsProfile& copy)
{
    if (framework == nullptr)
        return false;
    if (const BindsProfile* own = brindle_find_binds_profile(framework, player + 1)) {
        copy = *own;
        return true;
    }
    // The player has no profile yet, so one is derived from player 1's, or from the defaults if
    // that is absent too.
    const BindsProfile* source = brindle_find_binds_profile(framework, kPlayerOneProfile);
    if (source == nullptr)
        source = brindle_find_binds_profile(framework, kBindsDefaultProfile);
    if (source == nullptr)
        return false;
    copy = *source;
    // The copy must take the player's own id before it is stored, or it would carry the id of its
    // source. Player index 2 becomes id 3, named "Player 3".
    copy.id = player + 1;
    copy.name = "Player " + std::to_string(player + 1);
    return true;
}

bool bindings_store_profile(BrindleHandle* framework, const BindsProfile& copy)
{
    return framework != nullptr && brindle_store_binds_profile(framework, copy);
}

bool bindings_cycle_player(OptionsScreenState& state, std::int32_t direction)
{
    // The remainder of a negative number is negative in C++, so 4 is added before the second
    // remainder: from 0 by -1 gives -1, then 3.
    const std::int32_t next = ((state.bindings_player + direction) % kPlayers + kPlayers) % kPlayers;
    if (next == state.bindings_player)
        return false;
    state.bindings_player = next;
    return true;
}

OptionsItemText player_row_item_text(BrindleHandle* framework, std::int32_t player)
{
    OptionsItemText text;
    text.name = "PLAYER";
    const std::string number = std::to_string(player + 1);
    text.value = number;
    text.arrows = true;
    if (player == 0)
        text.help = "Player 1's bindings: alone, and P1 in VS. Each VS player has their own.";
    else if (framework != nullptr && brindle_find_binds_profile(framework, player + 1) != nullptr)
        text.help = "Player " + number + "'s own bindings, for VS.";
    else
        text.help = "Player " + number + " plays with player 1's bindings until one is changed here.";
    return text;
}

// When both inputs are bound the row shows slot 0. Negative codes are skipped, so a missing
// alternative is never reported as chosen.
std::int32_t axis_row_choice(const BindsProfile& profile, const AxisRow& row)
{
    for (std::int32_t slot = 0; slot < 2; ++slot) {
        const std::int32_t code = row.codes[std::size_t(slot)];
        if (code >= 0 && axis_has_code(profile, row, code))
            return slot;
    }
    return kAxisChoiceNone;
}

// Clears the whole axis first, including binds to inputs the row does not offer, so at most the
// one chosen bind is left. The old binds are held in a separate vector because the profile's own
// are removed during the loop.
void axis_row_apply(BindsProfile& profile, const AxisRow& row, std::int32_t choice)
{
    if (row.two_d) {
        const std::vector<Axis2dBind> old = profile.binds_for_axis_2d(row.axis);
        for (const Axis2dBind& bind : old)
            profile.remove_axis_2d_bind(bind);
    } else {
        const std::vector<Axis1dBind> old = profile.binds_for_axis_1d(row.axis);
        for (const Axis1dBind& bind : old)
            profile.remove_axis_1d_bind(bind);
    }
    // Any choice other than 0 or 1, such as kAxisChoiceNone, stops here with the axis unbound.
    if (choice != 0 && choice != 1)
        return;
    const std::int32_t code = row.codes[std::size_t(choice)];
    if (code < 0)
        return;
    if (row.two_d)
        profile.add_axis_2d_bind(Axis2dBind{code, row.axis, 1.0f, 1.0f, 0.0f});
    else
        profile.add_axis_1d_bind(Axis1dBind{code, row.axis, 1.0f, 0.0f});
}

OptionsItemText axis_row_item_text(BrindleHandle* framework, std::int32_t player, std::int32_t row)
{
    OptionsItemText text;
    if (row < 0 || row >= kAxisRowCount)
        return text;
    const AxisRow& axis = axis_rows[std::size_t(row)];
    text.name = axis.label;
    std::int32_t choice = kAxisChoiceNone;
    // With no profile to read, the row shows its none name.
    if (const BindsProfile* profile = bindings_edited_profile(framework, player))
        choice = axis_row_choice(*profile, axis);
    text.value = choice == kAxisChoiceNone ? axis.none_name : axis.choice_names[std::size_t(choice)];
    text.icon = axis.icon;
    text.arrows = true;
    text.help = axis.help;
    return text;
}

bool axis_row_cycle(BrindleHandle* framework, std::int32_t player, std::int32_t row, std::int32_t direction)
{
    if (row < 0 || row >= kAxisRowCount || direction == 0)
        return false;
    BindsProfile copy;
    if (!bindings_profile_copy(framework, player, copy))
        return false;
    const AxisRow& axis = axis_rows[std::size_t(row)];
    std::vector<std::int32_t> choices;
    for (std::int32_t slot = 0; slot < 2; ++slot) {
        if (axis.codes[std::size_t(slot)] >= 0)
            choices.push_back(slot);
    }
    // None is the last stop of the cycle. MOVE STICK steps through 0, 1, 2; MOUSE AIM lacks a
    // second input and alternates between 0 and 2.
    choices.push_back(kAxisChoiceNone);
    const std::int32_t current = axis_row_choice(copy, axis);
    const std::size_t count = choices.size();
    std::size_t position = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (choices[i] == current)
            position = i;
    }
    // The count is added before subtracting because position is unsigned: from 0 of 3 to the left
    // gives (0 + 3 - 1) % 3 = 2, which is none.
    position = direction > 0 ? (position + 1) % count : (position + count - 1) % count;
    axis_row_apply(copy, axis, choices[position]);
    return bindings_store_profile(framework, copy);
}

bool axis_row_clear(BrindleHandle* framework, std::int32_t player, std::int32_t row)
{
    if (row < 0 || row >= kAxisRowCount)
        return false;
    BindsProfile copy;
    if (!bindings_profile_copy(framework, player, copy))
        return false;
    // The profile is stored even when the row was already at none, which for a player without one
    // creates it.
    axis_row_apply(copy, axis_rows[std::size_t(row)], kAxisChoiceNone);
    return bindings_store_profile(framework, copy);
}

// Pad binds and key or mouse binds of an action are replaced separately, so changing one side
// keeps the other. The code is added as given, so the caller must pass one whose device agrees
// with pad. Other actions bound to the same code are not touched.
bool binding_replace(BrindleHandle* framework, std::int32_t player, std::int32_t action, bool pad,
                     std::int32_t code)
{
    BindsProfile copy;
    if (!bindings_profile_copy(framework, player, copy))
        return false;
    const std::vector<ButtonBind> bound = copy.inputs_for_action(action);
    for (const ButtonBind& bind : bound) {
        if (pad_input(bind.code) == pad)
            copy.remove_button_bind(bind);
    }
    // A negative code adds nothing, which leaves that side cleared.
    if (code >= 0)
        copy.add_button_bind(ButtonBind{code, action});
    return bindings_store_profile(framework, copy);
}

// True means different things by row: for row 0 the page shows another player and nothing is
// stored, while for rows 29 to 34 a changed profile was stored.
bool bindings_item_change(OptionsScreenState& state, BrindleHandle* framework, std::int32_t row,
                          std::int32_t direction)
{
    if (row == 0)
        return bindings_cycle_player(state, direction);
    if (row >= kBindsFirstAxisRow && row < kBindsFirstAxisRow + kAxisRowCount)
        return axis_row_cycle(framework, state.bindings_player, row - kBindsFirstAxisRow, direction);
    return false;
}
