#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "save/game_options.h"
#include "support/test_support.h"
#include "ui/ui.h"

struct World;

namespace frontend_test {

// The save screens on a recording Ui: a font whose glyph g is the full-width form of
// ASCII 0x20 + g, number font f glyph k as image 1000 + 16 f + k, a "save" layout with
// its tables (boxes whose first line is the block's number, marker sprites 3900 up), a
// new game in the World and the saves in a folder of their own.
class SaveScreenFixture {
public:
    static constexpr std::int32_t kEmptySlotSprite = 3900;
    static constexpr std::int64_t kClock = 1700000000;

    SaveScreenFixture();
    ~SaveScreenFixture();
    SaveScreenFixture(const SaveScreenFixture&) = delete;
    SaveScreenFixture& operator=(const SaveScreenFixture&) = delete;

    // A new frame, then one update of the save menu with these pad words.
    void step(std::uint16_t pressed = 0, std::uint16_t repeat = 0);
    // Enters the save menu from the system menu and runs it to its running step.
    void open_menu();
    // The bank 0 cues of the last step.
    std::vector<int> cues() const;
    // Glyph codes drawn on a layer in the row at y, left to right.
    std::vector<std::int16_t> glyphs_at(std::int32_t y, std::int32_t layer) const;
    // Number-font glyphs of font f drawn on a layer (and at y, when given), left to right,
    // as text: digits, ',' for glyph 12, '/' for glyph 14 and ':' for glyph 15.
    std::string numbers_of(std::int32_t font, std::int32_t layer, float y = -1.0f) const;
    // The sprites of a global texture drawn this frame.
    std::int32_t count_of(std::int32_t texture) const;
    std::string slot_path(std::int32_t slot) const;

    qt_test::TempDir dir;
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world;
    GameOptions options;
};

// The UTF-8 text of glyph codes of the fixture's font.
std::string fixture_glyph_text(const std::vector<std::int16_t>& codes);

} // namespace frontend_test
