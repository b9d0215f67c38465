/*
 * Runs the bindings page: it supplies each row's text, starts listening for an input, and stores,
 * clears or resets what is bound. Accept on an action row sets the listening flag; from then on
 * bindings_page_event hands events to listening_event, which passes a usable press to
 * binding_capture. That turns the input into a game key number, replaces the binding in the edited
 * player's profile and reports other actions sharing the number. The cursor, player, listening
 * flag and status line all live in front_end.options, while the profiles belong to the framework.
 */
#include "frontend/pc_config/bindings_page.h"

#include <SDL3/SDL_events.h>

#include <string>

#include "brindle/api/binds_profile.h"
#include "brindle/api/brindle.h"
#include "frontend/front_end.h"
#include "frontend/pc_config/binding_actions.h"
#include "frontend/pc_config/front_end_cheats_game.h"
#include "frontend/pc_config/key_name_text.h"
#include "frontend/pc_config/player_binds.h"
#include "pc/input/bind_decode.h"
#include "pc/settings/pc_settings.h"
#include "ui/ui_sound.h"

namespace {

// The row numbers must agree with binding_actions, which has 28 entries, and with
// bindings_item_count: row 0 is the player, and row 35 is the last of 36.
constexpr std::int32_t kFirstActionRow = 1;
constexpr std::int32_t kLastActionRow = 28;
constexpr std::int32_t kFirstAxisRow = 29;
constexpr std::int32_t kLastAxisRow = 34;
constexpr std::int32_t kDefaultRow = 35;
constexpr std::int32_t kDefaultProfile = 100;
constexpr std::int32_t kGameKeyNumbers = 132;
constexpr std::int32_t kListenUpdates = 360;
constexpr std::int32_t kCaptureCooldown = 20;
constexpr std::int32_t kCueRefused = 3;
constexpr std::int32_t kCueBound = 5;
constexpr std::int32_t kPadNorth = 3;
constexpr std::int32_t kKindPad = 2;

constexpr const char* kActionHelp =
    "Accept, then press the key, mouse button or pad button for it. Delete clears "
    "the keys, Shift+Delete or Y the pad buttons.";
constexpr const char* kNotSaved = "The binding could not be saved.";

// Null without settings; the result goes on to the binding helpers as it is, and bindings_activate
// checks it before using it directly.
BrindleHandle* page_framework(FrontEnd& front_end)
{
    return front_end.pc_settings != nullptr ? front_end.pc_settings->framework : nullptr;
}

PlayerButtons page_buttons(FrontEnd& front_end)
{
    return bindings_page_buttons(front_end_cheats_game(front_end).world);
}

bool action_row(std::int32_t row)
{
    return row >= kFirstActionRow && row <= kLastActionRow;
}

// Call it just for rows that action_row accepts, because the row becomes a table index without a
// check. Row 1 reads index 0, action 8.
std::int32_t row_action(std::int32_t row)
{
    return binding_actions[std::size_t(row - kFirstActionRow)].action;
}

// Two inputs share a column as "A/B"; the first gets no slash.
void append_name(std::string& column, const std::string& name)
{
    if (!column.empty())
        column += "/";
    column += name;
}

OptionsItemText action_item_text(FrontEnd& front_end, std::int32_t row)
{
    const BindingAction& entry = binding_actions[std::size_t(row - kFirstActionRow)];
    OptionsItemText text;
    text.name = action_name_text(page_buttons(front_end), entry.action);
    text.icon = entry.icon;
    text.arrows = false;
    text.help = kActionHelp;
    const BindsProfile* profile =
        bindings_edited_profile(page_framework(front_end), front_end.options.bindings_player);
    if (profile == nullptr)
        return text;
    for (const ButtonBind& bind : profile->inputs_for_action(entry.action)) {
        DecodedInput input;
        // Pad inputs go to the second column. Keys, mouse buttons and codes that do not decode go
        // to the first.
        const bool pad = decode_bind(bind.code, input) && input.kind == kKindPad;
        append_name(pad ? text.second : text.value, key_name_text(front_end.glyph_art, bind.code));
    }
    return text;
}

// Clears an action row's pad or key column.
void clear_column(FrontEnd& front_end, Ui& ui, std::int32_t row, bool pad)
{
    OptionsScreenState& s = front_end.options;
    // The number -1 leaves the chosen column without a binding; the other column is a separate
    // call.
    if (binding_replace(page_framework(front_end), s.bindings_player, row_action(row), pad, -1))
        s.status = pad ? "The pad buttons are cleared." : "The keys are cleared.";
    else
        s.status = kNotSaved;
    ui_play_sound(ui, 0, kCueRefused);
}

// The other actions of the page that the stored profile also gives this number.
std::string conflicts(FrontEnd& front_end, std::int32_t bound_action, std::int32_t number)
{
    const BindsProfile* profile =
        bindings_edited_profile(page_framework(front_end), front_end.options.bindings_player);
    if (profile == nullptr)
        return {};
    const PlayerButtons buttons = page_buttons(front_end);
    std::string list;
    for (const BindingAction& entry : binding_actions) {
        if (entry.action == bound_action)
            continue;
        for (const ButtonBind& bind : profile->inputs_for_action(entry.action)) {
            if (bind.code != number)
                continue;
            if (!list.empty())
                list += ", ";
            list += action_name_text(buttons, entry.action);
            // One match is enough, so an action is listed once even if its profile entry repeats
            // the number.
            break;
        }
    }
    return list;
}

bool listening_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event)
{
    OptionsScreenState& s = front_end.options;
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
        // Repeats are used up without binding, so holding down the key that started the listening
        // does not bind that key.
        if (event.key.repeat)
            return true;
        // Escape ends the listening here, before the capture, so this page cannot bind it.
        if (event.key.scancode == SDL_SCANCODE_ESCAPE) {
            s.listening = false;
            s.status.clear();
            s.input_cooldown = kCaptureCooldown;
            ui_play_sound(ui, 0, kCueRefused);
            return true;
        }
        binding_capture(front_end, ui, 0, std::int32_t(event.key.scancode));
        return true;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        binding_capture(front_end, ui, 1, std::int32_t(event.button.button));
        return true;
    // The wheel is used up while listening but not bound, and listening goes on.
    case SDL_EVENT_MOUSE_WHEEL:
        return true;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        binding_capture(front_end, ui, kKindPad, std::int32_t(event.gbutton.button));
        return true;
    default:
        return false;
    }
}

} // namespace

// Inverts decode_bind by trying the numbers 0 to 131 in order. If two numbers decode to the same
// input, the lower one is returned.
std::int32_t game_key_number(std::int32_t kind, std::int32_t code)
{
    for (std::int32_t number = 0; number < kGameKeyNumbers; ++number) {
        DecodedInput input;
        if (decode_bind(number, input) && input.kind == kind && input.code == code)
            return number;
    }
    return -1;
}

OptionsItemText bindings_item_text(FrontEnd& front_end, std::int32_t row)
{
    BrindleHandle* framework = page_framework(front_end);
    const std::int32_t player = front_end.options.bindings_player;
    if (row == 0)
        return player_row_item_text(framework, player);
    if (action_row(row))
        return action_item_text(front_end, row);
    if (row >= kFirstAxisRow && row <= kLastAxisRow)
        return axis_row_item_text(framework, player, row - kFirstAxisRow);
    // Rows outside the ranges above end here, so the caller must keep the row within the item
    // count.
    OptionsItemText text;
    text.name = "DEFAULT";
    text.arrows = false;
    text.help = "Put this player's bindings back as they were.";
    return text;
}

bool bindings_adjust(FrontEnd& front_end, std::int32_t row, std::int32_t step)
{
    return bindings_item_change(front_end.options, page_framework(front_end), row, step);
}

void bindings_activate(FrontEnd& front_end, Ui& ui, std::int32_t row)
{
    (void)ui;
    OptionsScreenState& s = front_end.options;
    // Accept just arms the listening; the binding itself happens when a later event reaches
    // binding_capture. The PLAYER and analog rows do nothing on Accept.
    if (action_row(row)) {
        s.listening = true;
        s.listen_countdown = kListenUpdates;
        s.status = "Press a key, mouse button or pad button. Escape stops.";
        return;
    }
    if (row != kDefaultRow)
        return;
    BrindleHandle* framework = page_framework(front_end);
    if (framework == nullptr)
        return;
    const BindsProfile* defaults = brindle_find_binds_profile(framework, kDefaultProfile);
    BindsProfile copy;
    // Both profiles must be found before anything is stored; otherwise the bindings and the status
    // line stay as they were.
    if (defaults == nullptr || !bindings_profile_copy(framework, s.bindings_player, copy))
        return;
    // The defaults overwrite the whole copy, including its id and name, so the player's own are
    // kept aside and put back. For a player profile with id 3, the copy would otherwise be stored
    // under the default profile's id instead of 3.
    const std::int32_t id = copy.id;
    const std::string name = copy.name;
    copy = *defaults;
    copy.id = id;
    copy.name = name;
    s.status = bindings_store_profile(framework, copy) ? "Every binding is back as it was."
                                                       : "The bindings could not be saved.";
}

bool bindings_page_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event)
{
    OptionsScreenState& s = front_end.options;
    // Listening comes before the focus and clear checks, so Delete or the pad's north button can
    // itself be bound instead of clearing the row.
    if (s.listening)
        return listening_event(front_end, ui, event);
    if (!s.items_focus)
        return false;
    const std::int32_t row = s.cursor;
    // Repeats are ignored, so holding Delete clears a column once. Shift picks the pad column on
    // action rows and makes no difference on analog rows.
    if (event.type == SDL_EVENT_KEY_DOWN && !event.key.repeat && event.key.scancode == SDL_SCANCODE_DELETE) {
        if (action_row(row)) {
            clear_column(front_end, ui, row, (event.key.mod & SDL_KMOD_SHIFT) != 0);
            return true;
        }
        if (row >= kFirstAxisRow && row <= kLastAxisRow) {
            axis_row_clear(page_framework(front_end), s.bindings_player, row - kFirstAxisRow);
            ui_play_sound(ui, 0, kCueRefused);
            return true;
        }
        return false;
    }
    if (event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN && event.gbutton.button == kPadNorth && action_row(row)) {
        clear_column(front_end, ui, row, true);
        return true;
    }
    return false;
}

void binding_capture(FrontEnd& front_end, Ui& ui, std::int32_t kind, std::int32_t code)
{
    OptionsScreenState& s = front_end.options;
    // Cleared before the checks, so listening ends whether the input is bound, refused or not
    // saved.
    s.listening = false;
    const std::int32_t number = game_key_number(kind, code);
    // Refuses an input without a game key number, and a cursor that is not on an action row, which
    // row_action below could not index.
    if (number < 0 || !action_row(s.cursor)) {
        s.status = "That can't be bound.";
        ui_play_sound(ui, 0, kCueRefused);
        return;
    }
    const std::int32_t action = row_action(s.cursor);
    s.input_cooldown = kCaptureCooldown;
    // The kind chooses the column to replace: a pad button leaves the keys alone, and a key or
    // mouse button leaves the pad buttons alone.
    if (!binding_replace(page_framework(front_end), s.bindings_player, action, kind == kKindPad, number)) {
        s.status = kNotSaved;
        ui_play_sound(ui, 0, kCueRefused);
        return;
    }
    const std::string others = conflicts(front_end, action, number);
    s.status = others.empty() ? "Bound." : "Bound. It also does: " + others + ".";
    ui_play_sound(ui, 0, kCueBound);
}
