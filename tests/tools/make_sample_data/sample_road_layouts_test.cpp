// The sample's layouts of the story road's screens and its number fonts, read back by the screens' own
// lookups over a Ui that holds the sample font and image list as the program would.
#include "make_sample_data/sample_road_layouts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/area_select/area_select_rules.h"
#include "frontend/front_end.h"
#include "frontend/message_texts.h"
#include "frontend/shops/name_entry_screen.h"
#include "frontend/states_table.h"
#include "frontend/system/system_menu.h"
#include "frontend/town/club_screen.h"
#include "make_sample_data/sample_garage.h"
#include "make_sample_data/sample_sounds.h"
#include "make_sample_data/sample_tables.h"
#include "make_sample_data/sample_text.h"
#include "sexp/sexp_file.h"
#include "story/font_atlas.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"
#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "tables/story_operations.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_layout_reader.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/stand/model_viewer_layout.h"
#include "ui/support/seen_sprite.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "world/game_state/story_progress.h"

namespace {

class SampleRoadLayouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(qt_test::shared_sample_data(data_, error)) << error;
        ASSERT_TRUE(read_font_atlas(ui_.font, data_.string(), error)) << error;
        for (const char* screen :
             {"title", "name_entry", "club_wired", "schedule", "area_select", "job", "result", "replay",
              "hangar", "save", "system", "model_viewer", "attract", "pause", "font"}) {
            bsexp::SexpDocument doc;
            const std::string file = data_.string() + "/ui/layouts/" + screen + ".sexp";
            ASSERT_TRUE(bsexp::read_sexp_file(file, doc, error)) << error;
            ui_layout_tables(ui_, doc, ui_.layouts[screen]);
        }
        ui_test::seed_texture_sizes(ui_, 4000, 16.0f, 16.0f);
    }

    std::int16_t letter(const char* ascii) const { return ui_text_codes(ui_, full_width_text(ascii)).at(0); }

    std::filesystem::path data_;
    Ui ui_;
};

TEST_F(SampleRoadLayouts, LayoutsHoldTheTablesTheManifestCounts)
{
    EXPECT_EQ(ui_.layouts["name_entry"].size(), std::size_t(kSampleNameEntryTables));
    EXPECT_EQ(ui_.layouts["club_wired"].size(), std::size_t(kSampleClubTables));
    EXPECT_EQ(ui_.layouts["font"].size(), std::size_t(kSampleFontLayoutTables));
    EXPECT_EQ(ui_.layouts["job"].size(), std::size_t(kSampleJobTables));
    EXPECT_EQ(ui_.layouts["result"].size(), std::size_t(kSampleResultTables));
    EXPECT_EQ(ui_.layouts["replay"].size(), std::size_t(kSampleReplayTables));
    EXPECT_EQ(ui_.layouts["hangar"].size(), std::size_t(kSampleHangarTables));
    EXPECT_EQ(ui_.layouts["save"].size(), std::size_t(kSampleSaveTables));
    EXPECT_EQ(ui_.layouts["system"].size(), std::size_t(kSampleSystemTables));
    EXPECT_EQ(ui_.layouts["model_viewer"].size(), std::size_t(kSampleModelViewerTables));
    EXPECT_EQ(ui_.layouts["attract"].size(), std::size_t(kSampleAttractTables));
    EXPECT_EQ(ui_.layouts["pause"].size(), std::size_t(kSamplePauseTables));
    const std::string manifest = qt_test::read_file(data_ / "manifest.sexp");
    for (const char* line :
         {"(ui-layouts (screen name_entry) (file \"ui/layouts/name_entry.sexp\") (tables 5))",
          "(ui-layouts (screen font) (file \"ui/layouts/font.sexp\") (tables 1))"})
        EXPECT_NE(manifest.find(line), std::string::npos) << line;
}

// The grid's pages as the screen indexes them: page 0 digits then capitals, page 1 the
// capitals first, the rest of both pages and pages 2 and 3 without letters.
TEST_F(SampleRoadLayouts, GridCellsHoldTheFontsLetters)
{
    struct Case {
        std::int32_t page, row, column;
        const char* letter; // nullptr: no letter
    };
    const Case cases[] = {
        {0, 0, 0, "0"},      {0, 0, 9, "9"},     {0, 0, 10, "A"},     {0, 1, 5, "K"},  {0, 2, 5, "Z"},
        {0, 2, 6, nullptr},  {1, 0, 0, "A"},     {1, 1, 10, "Z"},     {1, 1, 11, "0"}, {1, 2, 5, "9"},
        {1, 5, 14, nullptr}, {2, 0, 0, nullptr}, {3, 5, 14, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.row) + " " + std::to_string(c.column));
        EXPECT_EQ(name_entry_grid_cell(ui_, c.page, c.row, c.column), c.letter ? letter(c.letter) : -1);
    }
}

// Drawn with the intro over: every page-0 letter at its step, the plate, the cursors and
// the pilot's title at the places the layout gives, each of them a picture of the image list.
TEST_F(SampleRoadLayouts, TheScreenDrawsItsLettersAndPictures)
{
    FrontEnd front_end;
    NameEntryScreen screen;
    screen.grid_alpha = 1.0f;
    screen.page_fade = 1.0f;
    screen.intro_count = 10;
    name_entry_screen_draw(front_end, ui_, screen, true);
    std::set<std::pair<float, float>> cells;
    for (const SpriteQuad& quad : ui_.draw_list) {
        const ui_test::SeenSprite seen = ui_test::seen_sprite(quad);
        if ((seen.color & 0xFFFFFF) == 0xC0C0C0)
            cells.insert({seen.x, seen.y});
    }
    EXPECT_EQ(cells.size(), 36u);
    EXPECT_TRUE(cells.count({72.0f, 180.0f}));
    EXPECT_TRUE(cells.count({72.0f + 5 * kSampleNameEntryColumnStep, 180.0f + 2 * kSampleNameEntryRowStep}));
    std::set<int> images;
    for (const SampleFlatImage& image : kSampleRoadImages)
        images.insert(image.id);
    for (const std::int32_t texture : {2088, 2094, 2098, 2099, 2089, 2090, 2091, 2095, 2101}) {
        SCOPED_TRACE(texture);
        EXPECT_FALSE(ui_test::seen_sprites_of(ui_, texture).empty());
        EXPECT_TRUE(images.count(texture));
    }
}

// The club's drum: six item pictures, the front one lit while still, its label and header,
// each picture in the image list.
TEST_F(SampleRoadLayouts, TheClubDrawsItsDrumLabelAndHeader)
{
    EXPECT_EQ(club_item_sprites(ui_), (std::vector<std::int32_t>{2130, 2131, 2132, 2133, 2134, 2135}));
    FrontEnd front_end;
    ClubScreen screen;
    screen.item = 3;
    screen.previous_item = 3;
    club_label_set(ui_, screen, 3);
    EXPECT_EQ(screen.labels[3].codes, ui_text_codes(ui_, full_width_text("SCHEDULE")));
    club_wired_screen_draw(front_end, ui_, screen);
    std::set<int> images;
    for (const SampleFlatImage& image : kSampleRoadImages)
        images.insert(image.id);
    for (const std::int32_t texture :
         {2130, 2135, kSampleClubDrum + 6 + 3, kSampleClubDrum + 12 + 3, kSampleClubBackdrop}) {
        SCOPED_TRACE(texture);
        EXPECT_FALSE(ui_test::seen_sprites_of(ui_, texture).empty());
        EXPECT_TRUE(images.count(texture));
    }
    EXPECT_TRUE(ui_test::seen_sprites_of(ui_, kSampleClubDrum + 6).empty()) << "only the front item is lit";
}

// The load and save screens find each message box row, help line and slot frame row they draw,
// and the system menu its five places and help lines; the frame keeps clear of the slot list.
TEST_F(SampleRoadLayouts, TheLoadSaveAndSystemScreensFindEveryRowTheyDraw)
{
    const std::pair<const char*, std::size_t> boxes[] = {
        {"save_load_boxes", 4}, {"save_dialogs", 4}, {"save_menu_boxes", 3}};
    for (const auto& [name, rows] : boxes) {
        const LayoutTable* table = ui_find_table(ui_, "save", name);
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(table->text_layers.size(), rows) << name;
    }
    for (const char* name : {"save_load_help_lines", "save_menu_help_lines"}) {
        std::string line;
        ui_table_text(line, ui_, "save", name, 0);
        EXPECT_FALSE(line.empty()) << name;
    }
    for (std::int32_t row = 0; row < 4; ++row) {
        const LayoutSprite* sprite = ui_table_row(ui_, "save", "save_menu_slot_sprites", row);
        ASSERT_NE(sprite, nullptr) << row;
        EXPECT_LT(sprite->x, 224.0f - 16.0f) << row;
    }
    EXPECT_FALSE(ui_table_rows(ui_, "save", "save_slot_draw_details_sprites", 0).empty());

    const SystemItemPictures pictures = system_item_pictures(ui_);
    ASSERT_EQ(pictures.positions.size(), 10u);
    for (std::int32_t item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(pictures.positions[std::size_t(2 * item)], kSampleSystemItemX);
        EXPECT_EQ(pictures.positions[std::size_t(2 * item + 1)],
                  kSampleSystemItemY + kSampleSystemItemStep * item);
        EXPECT_FALSE(system_help_text(ui_, item).empty());
    }
}

// The machine stand's tables in the counts and shapes the stand reads: seven places, seven
// cameras, the two spreads up to the rows the stand takes, 53 part places, eight class point
// names (none a point set) and the four fit lists.
TEST_F(SampleRoadLayouts, TheStandFindsEveryTableInItsShape)
{
    const std::pair<const char*, std::size_t> counts[] = {
        {"model_viewer_places", 35},    {"model_viewer_cameras", 70},      {"model_viewer_spread_a", 288},
        {"model_viewer_spread_b", 252}, {"model_viewer_part_places", 318}, {"model_viewer_fit_body", 9},
        {"model_viewer_fit_leg", 22},   {"model_viewer_fit_arm", 34},      {"model_viewer_fit_back", 37}};
    for (const auto& [name, count] : counts) {
        const LayoutTable* table = ui_find_table(ui_, "model_viewer", name);
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(table->values.size(), count) << name;
    }
    const LayoutTable* points = ui_find_table(ui_, "model_viewer", "model_viewer_class_points");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->strings, std::vector<std::string>(8, "none"));
    std::array<float, 36> spread{};
    ASSERT_TRUE(read_model_viewer_floats(ui_, "model_viewer_spread_b", spread, 216));
    EXPECT_FLOAT_EQ(spread[6 + 1], -1.2f); // the legs below the body
    std::vector<std::int32_t> fits;
    ASSERT_TRUE(read_model_viewer_ints(ui_, "model_viewer_fit_back", fits));
    EXPECT_EQ(fits, std::vector<std::int32_t>(37, 0));
    // The hangar's place (6) stands lower than the others, below its cards.
    const LayoutTable* places = ui_find_table(ui_, "model_viewer", "model_viewer_places");
    EXPECT_DOUBLE_EQ(places->values[6 * 5 + 1], kSampleHangarStandY);
    EXPECT_DOUBLE_EQ(places->values[0 * 5 + 1], kSampleStandY);
}

// Every string the road's screens find, by key or by the word that points at it, is in the
// strings file, each in letters the sample font has.
TEST_F(SampleRoadLayouts, TheRoadsStringsAreThere)
{
    bsexp::SexpDocument doc;
    std::string error;
    const std::string file = (data_ / "text" / "strings.sexp").string();
    ASSERT_TRUE(bsexp::read_sexp_file(file, doc, error)) << error;
    EXPECT_EQ(int(bsexp::sexp_top_form_count(doc)), kSampleStrings);
    std::set<std::string> keys;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i)
        keys.insert(
            std::string(bsexp::sexp_node_text(bsexp::sexp_nth_child(bsexp::sexp_top_form(doc, i), 1))));
    for (const SampleKeyString& string : kSampleKeyStrings)
        EXPECT_TRUE(keys.count(string.key)) << string.key;
    MessageTable messages;
    text_strings_add(messages, std::move(doc));
    for (const std::uint32_t id : {0x1DAAFCu, 0x1DAB08u, 0x1DAB0Cu, 0x1DAB20u, 0x1DAB24u}) {
        const auto found = messages.texts.find(id);
        ASSERT_NE(found, messages.texts.end()) << std::hex << id;
        // A letter the font lacks encodes as the blank cell, as the ideographic space does.
        const std::vector<std::int16_t> codes = ui_text_codes(ui_, found->second);
        const std::string_view text = found->second;
        std::size_t spaces = 0;
        for (std::size_t at = text.find("\u3000"); at != std::string_view::npos;
             at = text.find("\u3000", at + 1))
            ++spaces;
        EXPECT_FALSE(codes.empty()) << std::hex << id;
        EXPECT_EQ(std::size_t(std::count(codes.begin(), codes.end(), 0)), spaces)
            << std::hex << id << " has a letter the font lacks";
    }
}

// The attract demo takes its tables only in their exact lengths, each tournament one the
// sample has; the two pause boxes have their row.
TEST_F(SampleRoadLayouts, TheAttractAndPauseTablesHaveTheirLengths)
{
    const LayoutTable* tournaments = ui_find_table(ui_, "attract", "attract_demo_tournaments");
    ASSERT_NE(tournaments, nullptr);
    ASSERT_EQ(tournaments->values.size(), 6u);
    for (const double id : tournaments->values)
        EXPECT_TRUE(id >= 0 && id < kSampleTournaments) << id;
    const LayoutTable* areas = ui_find_table(ui_, "attract", "attract_next_areas");
    ASSERT_NE(areas, nullptr);
    EXPECT_EQ(areas->values.size(), 8u);
    for (const char* name : {"vs_quit_box", "pad_missing_boxes"}) {
        const LayoutTable* box = ui_find_table(ui_, "pause", name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->text_layers.size(), 1u) << name;
    }
}

// Every picture the road's layouts name, in sprite rows, number fonts or tables of texture
// numbers, is in the image list.
TEST_F(SampleRoadLayouts, EveryPictureTheLayoutsNameHasAnImage)
{
    std::set<int> images;
    for (const SampleFlatImage& image : kSampleRoadImages)
        images.insert(image.id);
    const std::set<std::string> picture_tables = {"club_wired_item_sprites", "club_wired_item_lit_sprites",
                                                  "club_wired_headers",      "schedule_day_digits",
                                                  "schedule_marks",          "battle_result_sprites",
                                                  "job_map_icon_sprites"};
    std::size_t named = 0;
    for (const auto& [screen, tables] : ui_.layouts) {
        for (const LayoutTable& table : tables) {
            // The title file's first sprite table is the sample's own, which no screen draws.
            if (table.name == "title_sprites")
                continue;
            std::vector<int> ids;
            for (const LayoutSprite& sprite : table.sprites)
                ids.push_back(sprite.sprite);
            for (const NumberFontEntry& glyph : table.font_rows)
                ids.push_back(glyph.sprite);
            if (picture_tables.count(table.name))
                for (const double value : table.values)
                    ids.push_back(int(value));
            for (const int id : ids) {
                if (id < 0)
                    continue;
                ++named;
                EXPECT_TRUE(images.count(id)) << screen << " " << table.name << " names " << id;
            }
        }
    }
    EXPECT_GT(named, 0u);
}

// The states table names the screen table's states; the fights run at 30 a second and may
// pause, also on a lost pad; the menus at 60 and never pause; only the title and its return
// have music, the same track, so the one hands it to the other.
TEST_F(SampleRoadLayouts, TheStatesTableNamesEveryStateAndPausesOnlyTheFights)
{
    bsexp::SexpDocument doc;
    std::string error;
    ASSERT_TRUE(bsexp::read_sexp_file((data_ / "tables" / "states.sexp").string(), doc, error)) << error;
    std::array<StateInfo, kFrontEndStateCount> states{};
    const StateRows rows = states_table_apply(doc, states);
    EXPECT_EQ(states_table_warnings(states, rows), std::vector<std::string>{});
    for (const std::int32_t id : {6, 42, 47, 8, 22, 32, 21, 40}) {
        SCOPED_TRACE(id);
        const bool fight = id == 6 || id == 42 || id == 47;
        const StateInfo& state = states[std::size_t(id)];
        EXPECT_EQ(state.cadence, fight ? 30 : 60);
        EXPECT_EQ(state.pause_allowed, fight);
        EXPECT_EQ(state.pad_pause, fight ? 1 : 0);
        EXPECT_EQ(state.music, id == 21 || id == 40 ? kSampleTitleTrack : -1);
    }
}

// Four fonts of sixteen glyphs: digit k of font F is row F x 16 + k, one of the road's digit pictures.
TEST_F(SampleRoadLayouts, NumberFontsAreTheLabelDigits)
{
    const LayoutTable* fonts = ui_find_table(ui_, "font", "number_fonts");
    ASSERT_NE(fonts, nullptr);
    ASSERT_EQ(fonts->font_rows.size(), std::size_t(kSampleNumberFontRows));
    for (const int row : {0, 9, 16 + 3, 48 + 9, 64}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(fonts->font_rows[std::size_t(row)].sprite, kSampleDigitImages + row % 16);
        EXPECT_EQ(fonts->font_rows[std::size_t(row)].advance, 8);
    }
    EXPECT_EQ(fonts->font_rows[10].sprite, -1);
    EXPECT_EQ(fonts->font_rows[10].advance, 0);
}

// The roster reads part rows by id, so every sample body and leg is in it, the legs with the
// load they carry; the road's first tournament's rule then admits the garage's machine (body
// class 0) and refuses the second sample machine (body class 1), and the second tournament's
// rule admits no machine of the player's.
TEST_F(SampleRoadLayouts, TheFirstRuleAdmitsTheGaragesMachineOnly)
{
    const std::string folder = data_.string();
    RosterTables roster;
    ScheduleTables schedule;
    std::string error;
    ASSERT_TRUE(load_roster_tables(roster, folder, error)) << error;
    ASSERT_TRUE(load_schedule_tables(schedule, folder, error)) << error;
    ASSERT_EQ(roster.bodies.size(), 2u);
    ASSERT_EQ(roster.legs.size(), 2u);
    EXPECT_TRUE(roster.legs[0].capacity.present);
    ASSERT_GT(roster.loadouts.size(), std::size_t(kSampleGarageMachine));
    const BattleLoadoutRow& garage_machine = roster.loadouts[std::size_t(kSampleGarageMachine)];
    const BattleRuleRow& first = schedule_rule(schedule, tournament_id_at(schedule, 0));
    EXPECT_TRUE(machine_meets_rule(roster, first, garage_machine));
    EXPECT_FALSE(machine_meets_rule(roster, first, roster.loadouts[1]));
    EXPECT_FALSE(
        machine_meets_rule(roster, schedule_rule(schedule, tournament_id_at(schedule, 1)), garage_machine));
}

// The triggers file has as many rows as an extracted one, and only row 0 matches a step of a new
// story: the one from the name entry to the club.
TEST_F(SampleRoadLayouts, OnlyTheNameEntryToClubStepPlaysATalk)
{
    ScheduleTables schedule;
    std::string error;
    ASSERT_TRUE(load_schedule_tables(schedule, data_.string(), error)) << error;
    bsexp::SexpDocument doc;
    ASSERT_TRUE(bsexp::read_sexp_file((data_ / "tables" / "event_triggers.sexp").string(), doc, error))
        << error;
    EXPECT_EQ(bsexp::sexp_top_form_count(doc), std::uint32_t(kSampleTriggers));
    const StoryProgress story{};
    std::vector<std::array<int, 3>> matches;
    for (int src = 0; src < 159; ++src) {
        for (int dst = 0; dst < 159; ++dst) {
            const TriggerMatch match = find_event_trigger(story, schedule, src, dst);
            if (match.index < kTriggerRows) {
                matches.push_back({src, dst, match.index});
            }
        }
    }
    EXPECT_EQ(matches, (std::vector<std::array<int, 3>>{{0x16, 0x8, 0}}));
}

} // namespace
