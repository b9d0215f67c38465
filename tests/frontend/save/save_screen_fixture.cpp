/*
 * Builds a small front end around a recording Ui and reads back what the save screens drew or
 * played. The constructor fills the font, the layouts, a new game and the save settings; open_menu
 * enters the menu, step runs one frame, and the readers then search the cue and draw lists. The
 * glyph and image numbers seeded by the constructor are the ones the readers turn back into codes
 * and text, so both sides have to change together.
 */
#include "frontend/save/save_screen_fixture.h"

#include <algorithm>
#include <utility>

#include "frontend/save/save_menu.h"
#include "frontend/screen_record.h"
#include "frontend/state_id.h"
#include "save/new_game_state.h"
#include "tables/schedule_tables.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/support/seen_sprite.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui_frame.h"
#include "world/world.h"

namespace frontend_test {

namespace {

constexpr char32_t kFixtureSpace = 0x3000;
constexpr char32_t kFixtureWide = 0xFF00;
constexpr std::int32_t kFixtureNumberImage = 1000;
constexpr std::int32_t kFixtureFonts = 25;

// Writes the three-byte form, which holds only for code points from 0x800 to 0xFFFF; the
// full-width forms and the wide space lie in that range. For example 0xFF21 becomes EF BC A1.
void fixture_append_utf8(std::string& out, char32_t c)
{
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
}

LayoutTable fixture_sprites(const char* name, std::vector<std::int32_t> textures)
{
    LayoutTable table;
    table.name = name;
    table.layout = "SpriteRow";
    for (const std::int32_t texture : textures) {
        LayoutSprite row;
        row.sprite = texture;
        row.x = 10.0f;
        row.y = 10.0f;
        row.blend = 258;
        row.color = 0xFFFFFFFFu;
        row.z = 1.0f;
        table.sprites.push_back(row);
    }
    return table;
}

LayoutTable fixture_boxes()
{
    LayoutTable table;
    table.name = "save_menu_boxes";
    table.layout = "TextLayer";
    for (std::uint16_t block = 0; block < 3; ++block) {
        TextLayer layer;
        layer.lines[0] = {std::uint16_t(16 + block)}; // "0", "1" or "2" in full width
        layer.x = 200;
        layer.y = 200;
        table.text_layers.push_back(layer);
    }
    return table;
}

} // namespace

SaveScreenFixture::SaveScreenFixture() : world(std::make_unique<World>())
{
    ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
    ui.font.glyphs[kFixtureSpace] = 0;
    // Glyph g stands at 0xFF00 + g: '0' is 0x30, so its full-width form 0xFF10 gets glyph 16. The
    // space lies outside this run and is mapped on its own above.
    for (char32_t c = 0x21; c <= 0x7E; ++c)
        ui.font.glyphs[kFixtureWide + (c - 0x20)] = std::int32_t(c - 0x20);

    LayoutTable numbers;
    numbers.name = kNumberFontTable;
    numbers.layout = "NumberFontEntry";
    for (std::int32_t i = 0; i < 16 * kFixtureFonts; ++i)
        numbers.font_rows.push_back(NumberFontEntry{kFixtureNumberImage + i, 10});
    ui.layouts[kNumberFontLayout] = LayoutFile{numbers};

    LayoutTable help;
    help.name = "save_menu_help_lines";
    help.layout = "Words";
    help.count = 1;
    help.strings = {"\xEF\xBC\xB0\xEF\xBC\xA9\xEF\xBC\xA3\xEF\xBC\xAB"}; // PICK in full width
    ui.layouts["save"] = LayoutFile{
        fixture_sprites("save_menu_sprites", {3905, -1}),
        fixture_sprites("save_menu_slot_sprites", {3901, 3902, 3903, 3904}),
        help,
        fixture_boxes(),
        fixture_sprites("save_slot_draw_details_sprites", {kEmptySlotSprite, kEmptySlotSprite + 10, -1}),
    };

    new_game_state(*world, ScheduleTables{});
    // These are plain pointers into what the fixture owns, so the front end is usable only while
    // the fixture lives, and a copy would still point into the first object.
    front_end.world = world.get();
    front_end.game_options = &options;
    // Only the path is set; the folder is not made here, so a new fixture starts like a game that
    // has never saved.
    front_end.saves.folder = (dir / "saves").string();
    front_end.saves.clock = [] { return kClock; };
}

// Defined here because the header only declares World, and unique_ptr needs the full type to
// delete it.
SaveScreenFixture::~SaveScreenFixture() = default;

void SaveScreenFixture::step(std::uint16_t pressed, std::uint16_t repeat)
{
    ui_begin_frame(ui);
    ui.cues.clear();
    ui.pads[0].pressed = pressed;
    // A fresh press counts as repeat and held too, while a repeat given alone leaves pressed at 0.
    ui.pads[0].repeat = std::uint16_t(pressed | repeat);
    ui.pads[0].held = std::uint16_t(pressed | repeat);
    save_menu_update(front_end, ui);
    ui.pads[0] = SeatPad{};
    ui.pointer.clicked = false;
    ui.pointer.right_clicked = false;
    ui.pointer.moved = false;
}

void SaveScreenFixture::open_menu()
{
    front_end.previous_state = state_number(StateId::kSystem);
    front_end.state = state_number(StateId::kSaveMenu);
    front_end.pending_state = -1;
    front_end.entered = true;
    front_end.screen = SaveMenuScreen{};
    save_menu_enter(front_end, ui);
    // The fade phase is set by hand so that each step finds the fade where it waits for it, and
    // two calls are enough to reach the running step.
    ui.fade_phase = 2;
    step(); // step 0: set up, fade in
    ui.fade_phase = 0;
    step(); // step 1: the fade is done
}

std::vector<int> SaveScreenFixture::cues() const
{
    std::vector<int> out;
    for (const UiCue& c : ui.cues) {
        if (c.bank == 0)
            out.push_back(c.cue);
    }
    return out;
}

std::vector<std::int16_t> SaveScreenFixture::glyphs_at(std::int32_t y, std::int32_t layer) const
{
    std::vector<std::pair<float, std::int16_t>> found;
    for (const SpriteQuad& quad : ui.draw_list) {
        if (quad.key != kGlyphFontKey || quad.blend != layer || quad.y < float(y) - 1.0f ||
            quad.y >= float(y + kGlyphCell))
            continue;
        // The source corner gives the cell in the font sheet, and row and column together give the
        // glyph code back.
        const std::int32_t column = std::int32_t(quad.src_x0) / kGlyphCell;
        const std::int32_t row = std::int32_t(quad.src_y0) / kGlyphCell;
        found.emplace_back(quad.x, std::int16_t(row * kGlyphsPerRow + column));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int16_t> codes;
    for (const auto& [x, code] : found)
        codes.push_back(code);
    return codes;
}

std::string SaveScreenFixture::numbers_of(std::int32_t font, std::int32_t layer, float y) const
{
    std::vector<std::pair<float, char>> found;
    for (const SpriteQuad& quad : ui.draw_list) {
        // Turns the texture key back into an index over all number fonts. Index 76 lies in 64 to
        // 79, so it belongs to font 4, and 76 - 64 = 12 is the comma.
        const std::int32_t image = quad.key - 0x10000 - kFixtureNumberImage;
        if (quad.blend != layer || image < 16 * font || image >= 16 * (font + 1))
            continue;
        if (y >= 0.0f && ui_test::seen_sprite(quad).y != y)
            continue;
        const std::int32_t k = image - 16 * font;
        // An unforeseen glyph becomes '?', so it spoils a comparison instead of vanishing.
        found.emplace_back(quad.x, k <= 9    ? char('0' + k)
                                   : k == 12 ? ','
                                   : k == 14 ? '/'
                                   : k == 15 ? ':'
                                             : '?');
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [x, c] : found)
        text += c;
    return text;
}

std::int32_t SaveScreenFixture::count_of(std::int32_t texture) const
{
    return std::int32_t(ui_test::seen_sprites_of(ui, texture).size());
}

std::string SaveScreenFixture::slot_path(std::int32_t slot) const
{
    return front_end.saves.folder + "/slot" + std::to_string(slot) + ".sexp";
}

std::string fixture_glyph_text(const std::vector<std::int16_t>& codes)
{
    std::string text;
    // Reverses the constructor's glyph table: code 33 gives 0xFF21, the full-width A. It holds for
    // codes 0 to 94, so the -1 padding of names must not be passed in.
    for (const std::int16_t code : codes)
        fixture_append_utf8(text, code == 0 ? kFixtureSpace : kFixtureWide + char32_t(code));
    return text;
}

} // namespace frontend_test
