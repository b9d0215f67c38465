#include "frontend/name_entry_keys.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_keyboard.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/front_end.h"
#include "frontend/screen_record.h"
#include "frontend/shops/name_entry_screen.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"

namespace {

constexpr std::int32_t kKeysNameEntryState = state_number(StateId::kNameEntry);
constexpr std::int32_t kKeysTakingInput = 2;
constexpr SDL_Keycode kKeysKeypadEnter = 0x40000058;

// The next character of a UTF-8 text from i on; a byte that does not continue the
// character ends it early and starts the next one.
char32_t keys_next_char(std::string_view text, std::size_t& i)
{
    const auto lead = std::uint8_t(text[i++]);
    std::int32_t more = 0;
    char32_t code = lead;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        code = lead & 0x07;
    }
    for (; more > 0 && i < text.size(); --more) {
        const auto next = std::uint8_t(text[i]);
        if ((next & 0xC0) != 0x80)
            break;
        code = (code << 6) | (next & 0x3F);
        ++i;
    }
    return code;
}

void keys_append_utf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | ((code >> 18) & 0x07));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The grid's form of a typed character: brackets, star, long mark and dot have their
// own letters, the other printable ASCII its full-width twin.
char32_t keys_grid_form(char32_t code)
{
    switch (code) {
    case '(':
    case '[':
        return 0x3014;
    case ')':
    case ']':
        return 0x3015;
    case '*':
        return 0x2605;
    case '-':
        return 0x30FC;
    case '.':
        return 0x30FB;
    default:
        return code >= 33 && code <= 126 ? code + 0xFEE0 : code;
    }
}

void keys_type_char(FrontEnd& front_end, Ui& ui, char32_t code)
{
    if (code == ' ') {
        front_end.typed_letters.push_back(0);
        return;
    }
    std::string search;
    keys_append_utf8(search, keys_grid_form(code));
    const LayoutTable* grid = ui_find_table(ui, "name_entry", "name_entry_grid");
    if (grid == nullptr)
        return;
    // A machine's name takes only the first page's letters.
    const std::size_t cells = front_end.name_target_kind == 1 ? kNameGridPageCells : 2 * kNameGridPageCells;
    for (std::size_t n = 0; n < cells && n < grid->strings.size(); ++n) {
        if (grid->strings[n] != search)
            continue;
        const std::int32_t page = std::int32_t(n) / kNameGridPageCells;
        const std::int32_t rest = std::int32_t(n) % kNameGridPageCells;
        const std::int32_t letter =
            name_entry_grid_cell(ui, page, rest / kNameGridColumns, rest % kNameGridColumns);
        if (letter >= 0)
            front_end.typed_letters.push_back(letter);
        return;
    }
}

} // namespace

bool key_to_name_letter(FrontEnd& front_end, Ui& ui, const SDL_Event& event)
{
    if (front_end.state != kKeysNameEntryState || !front_end.entered ||
        screen_head(front_end.screen).step != kKeysTakingInput)
        return false;
    if (event.type == SDL_EVENT_TEXT_INPUT) {
        const std::string_view text = event.text.text != nullptr ? event.text.text : "";
        for (std::size_t i = 0; i < text.size();)
            keys_type_char(front_end, ui, keys_next_char(text, i));
        return true;
    }
    if (event.type != SDL_EVENT_KEY_DOWN)
        return false;
    SDL_Keycode key = event.key.key;
    if (key == 0)
        key = SDL_GetKeyFromScancode(event.key.scancode, SDL_KMOD_NONE, false);
    if (key == SDLK_BACKSPACE) {
        front_end.typed_letters.push_back(kTypedBackspace);
        return true;
    }
    if (key == SDLK_RETURN || key == kKeysKeypadEnter) {
        if (!event.key.repeat)
            front_end.typed_letters.push_back(kTypedConfirm);
        return true;
    }
    // Letters typed are the name entry's, not other screens' shortcuts.
    return key >= 32 && key <= 126;
}
