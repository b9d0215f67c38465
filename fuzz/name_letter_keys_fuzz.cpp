// Types random text into the name entry's key hook over a small grid (full-width "A" to
// "Z", the long mark, the dot, a bracket and the star, on both pages) and checks what the
// name entry may rely on: every queued value is a letter of the grid, 0 (a space), -2 or
// -3, never more than one per byte typed, and the first byte picks the target (a machine's
// name takes only page 0's letters).
#include <SDL3/SDL_events.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "frontend/front_end.h"
#include "frontend/name_entry_keys.h"
#include "frontend/shops/name_entry_screen.h"
#include "fuzz_check.h"
#include "ui/ui.h"

namespace {

struct NameKeysRig {
    NameKeysRig()
    {
        LayoutTable grid;
        grid.name = "name_entry_grid";
        grid.count = 360;
        grid.strings.resize(360);
        const char32_t marks[] = {0x30FC, 0x30FB, 0x3014, 0x2605};
        std::size_t n = 0;
        for (char32_t c = 0xFF21; c <= 0xFF3A; ++c, ++n)
            put(grid, n, c);
        for (const char32_t c : marks)
            put(grid, 90 + n++, c);
        ui.layouts["name_entry"] = {grid};
        front_end.state = state_number(StateId::kNameEntry);
        front_end.entered = true;
        NameEntryScreen screen;
        screen.step = 2;
        front_end.screen = screen;
    }

    void put(LayoutTable& grid, std::size_t n, char32_t c)
    {
        std::string text;
        text += char(0xE0 | (c >> 12));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
        grid.strings[n] = text;
        const std::int32_t code = std::int32_t(1000 + n);
        ui.font.glyphs[std::uint32_t(c)] = code;
        (n < 90 ? page0 : page1).insert(code);
    }

    Ui ui;
    FrontEnd front_end;
    std::set<std::int32_t> page0;
    std::set<std::int32_t> page1;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static NameKeysRig rig;
    if (size == 0)
        return 0;
    rig.front_end.name_target_kind = data[0] & 3;
    rig.front_end.typed_letters.clear();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    SDL_Event event{};
    event.type = SDL_EVENT_TEXT_INPUT;
    event.text.text = text.c_str();
    CHECK(key_to_name_letter(rig.front_end, rig.ui, event));
    // Also as a key press of its second byte.
    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    key.key.key = size > 1 ? SDL_Keycode(data[1]) : 0;
    key.key.repeat = (data[0] & 4) != 0;
    (void)key_to_name_letter(rig.front_end, rig.ui, key);
    const bool machine = rig.front_end.name_target_kind == 1;
    CHECK(rig.front_end.typed_letters.size() <= size);
    for (const std::int32_t value : rig.front_end.typed_letters) {
        const bool letter = rig.page0.count(value) != 0 || (!machine && rig.page1.count(value) != 0);
        CHECK(letter || value == 0 || value == -2 || value == -3);
    }
    return 0;
}
