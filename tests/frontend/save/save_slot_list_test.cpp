/*
 * Checks the drawing of one slot's view, the reading of the three slots from disk, the putting of
 * a loaded game into play and the choice of the save folder. The drawing test fills snapshots by
 * hand and needs no files, while the scan and folder tests go through real files in the fixture's
 * temporary folder. The expected date, clock and slot counter text are worked out with text_model
 * rather than by the code under test. The time zone, the environment and the current folder belong
 * to the whole process, so the tests that change them put them back.
 */
#include "frontend/save/save_slot_list.h"

#include <SDL3/SDL_stdinc.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/save/save_screen_fixture.h"
#include "frontend/text_model_run.h"
#include "save/save_slots.h"
#include "save/vs_save_store.h"
#include "tables/part_catalogue.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui_frame.h"
#include "world/world.h"

namespace {

using frontend_test::SaveScreenFixture;

// The emblem that identity 1 leads to: the test's identity_sprites holds 3949 at index 0 and this
// at index 1, so an index off by one draws the wrong sprite.
constexpr std::int32_t kListEmblem = 3950;
// In UTC this second already falls on the next day, at 07:59:59, so a view that ignored the local
// zone would show a wrong date and a wrong clock.
constexpr std::int64_t kListLateSave = 1700035199; // 2023-11-14 23:59:59 in Los Angeles

// Two hex digits a byte keep the model's command in plain ASCII on one line. The cast matters
// where char is signed: byte 0xEF would otherwise widen to ffffffef, and the three-byte buffer
// would keep only ff.
std::string list_hex_of(const std::string& bytes)
{
    std::string out;
    char two[3];
    for (const char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", unsigned(static_cast<unsigned char>(c)));
        out += two;
    }
    return out;
}

// The zone of the run for one test.
class ListZone {
public:
    // Copies the old value into a string before setenv, which may overwrite or move what getenv
    // pointed to. tzset then makes the C library's time functions take up the new zone.
    explicit ListZone(const char* zone)
    {
        if (const char* was = std::getenv("TZ"); was != nullptr)
            old_ = was;
        had_ = std::getenv("TZ") != nullptr;
        setenv("TZ", zone, 1);
        tzset();
    }
    // A TZ that is set but empty is not the same as none, so had_ decides between setting and
    // unsetting.
    ~ListZone()
    {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    bool had_ = false;
};

// A saved game in the snapshot: a ten-letter pilot, 12345 money, day 6, written late at
// night; garage 2 named, its chip in owned slot 5 showing identity 1.
void list_fill_game(SaveSnapshot& save)
{
    // Glyph codes are ASCII less 0x20, so the pilot name 33 to 42 reads A to J, one letter more
    // than the view draws. The -1 entries pad the garage name T, U, V. Kind 4 makes owned slot 5 a
    // chip, and part 0 leads to the chip row that the test adds to the catalogue.
    save.in_use = true;
    save.written = kListLateSave;
    save.story.day = 6;
    save.story.money = 12345;
    save.story.beaten = 0;
    save.profile.pilot_name = {33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
    save.garages.selected = 2;
    save.garages.builds[2].name = {52, 53, 54, -1, -1, -1, -1, -1, -1};
    save.garages.builds[2].chip = 5;
    save.garages.owned[5].kind = 4;
    save.garages.owned[5].part = 0;
}

// The slot view over one table of slots, each drawn alone.
TEST(DrawSaveSlotList, TheViewOfEachKindOfSlot)
{
    // The zone is set before the model is asked and stays until the test ends, so the expected
    // values and the drawing work in the same one.
    ListZone zone("America/Los_Angeles");
    const std::vector<std::string> model =
        frontend_test::text_model({"localtime " + std::to_string(kListLateSave)});
    ASSERT_EQ(model.size(), 1u);
    const std::string date = model[0].substr(0, 10);
    const std::string clock = model[0].substr(11);
    ASSERT_EQ(clock, "23:59:59") << "the save is at 23:59:59 local time";

    // Each case gives the slot's code, a change to the filled game and the parts of the view that
    // must then appear. The edits are plain function pointers, so their lambdas cannot capture.
    struct Case {
        const char* what;
        std::uint8_t code;
        std::int32_t cursor;
        void (*edit)(SaveSnapshot&);
        bool game;
        bool garage_name;
        bool emblem;
        bool beaten;
    };
    // Garage -1 and garage 10 must lose both name and emblem, while an unusable chip keeps the
    // name and loses only the emblem.
    const Case cases[] = {
        {"damaged", kSaveSlotDamaged, 0, [](SaveSnapshot&) {}, false, false, false, false},
        {"no file", kSaveSlotMissing, 1, [](SaveSnapshot&) {}, false, false, false, false},
        {"read but not in use", kSaveSlotRead, 1, [](SaveSnapshot& s) { s.in_use = false; }, false, false,
         false, false},
        {"a game", kSaveSlotRead, 0, [](SaveSnapshot&) {}, true, true, true, false},
        {"garage -1", kSaveSlotRead, 0, [](SaveSnapshot& s) { s.garages.selected = -1; }, true, false, false,
         false},
        {"garage 10", kSaveSlotRead, 0, [](SaveSnapshot& s) { s.garages.selected = 10; }, true, false, false,
         false},
        {"chip slot -1", kSaveSlotRead, 0, [](SaveSnapshot& s) { s.garages.builds[2].chip = -1; }, true, true,
         false, false},
        {"a chip slot that is no chip", kSaveSlotRead, 0,
         [](SaveSnapshot& s) { s.garages.owned[5].kind = 0; }, true, true, false, false},
        {"beaten", kSaveSlotRead, 2, [](SaveSnapshot& s) { s.story.beaten = 1; }, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveScreenFixture f;
        f.front_end.catalogue->chips.push_back(ChipRow{});
        f.front_end.catalogue->chips.back().family = 1;
        f.front_end.catalogue->identity_sprites = {3949, kListEmblem};
        auto list = std::make_unique<SaveSlotList>();
        list->cursor = c.cursor;
        list->codes = {kSaveSlotMissing, kSaveSlotMissing, kSaveSlotMissing};
        list->codes[std::size_t(c.cursor)] = c.code;
        SaveSnapshot& save = list->snapshots[std::size_t(c.cursor)];
        // Even the damaged and the missing slot get the full game in their snapshot: the view has
        // to go by the code and show none of it.
        list_fill_game(save);
        c.edit(save);
        ui_begin_frame(f.ui);
        draw_save_slot_list(f.front_end, f.ui, *list);

        // The counter is drawn in full-width glyphs; NFKC turns them into plain ASCII, so cursor 0
        // compares as 1/3.
        const std::vector<std::string> counter = frontend_test::text_model(
            {"nfkc-text " + list_hex_of(frontend_test::fixture_glyph_text(f.glyphs_at(262, 259)))});
        ASSERT_EQ(counter.size(), 1u);
        EXPECT_EQ(counter[0], std::to_string(c.cursor + 1) + "/3");
        const bool damaged = c.code == kSaveSlotDamaged;
        const std::vector<std::int16_t> at_name = f.glyphs_at(286, 258);
        if (damaged)
            EXPECT_EQ(frontend_test::fixture_glyph_text(at_name),
                      "\xEF\xBC\xA4\xEF\xBC\xA1\xEF\xBC\xAD\xEF\xBC\xA1\xEF\xBC\xA7\xEF\xBC\xA5\xEF\xBC\xA4");
        else if (c.game)
            EXPECT_EQ(at_name, (std::vector<std::int16_t>{33, 34, 35, 36, 37, 38, 39, 40, 41}))
                << "nine drawn";
        else
            EXPECT_TRUE(at_name.empty());
        // A missing file and a file not in use look the same, with both sprites; a damaged slot
        // shows neither.
        EXPECT_EQ(f.count_of(SaveScreenFixture::kEmptySlotSprite), !damaged && !c.game ? 1 : 0);
        EXPECT_EQ(f.count_of(SaveScreenFixture::kEmptySlotSprite + 10), !damaged && !c.game ? 1 : 0);
        const std::vector<std::int16_t> garage_name =
            c.garage_name ? std::vector<std::int16_t>{52, 53, 54} : std::vector<std::int16_t>{};
        EXPECT_EQ(f.glyphs_at(346, 258), garage_name);
        EXPECT_EQ(f.count_of(kListEmblem), c.emblem ? 1 : 0);
        EXPECT_EQ(f.count_of(2322), c.beaten ? 1 : 0);
        if (!c.game) {
            EXPECT_EQ(f.numbers_of(0, 259), "");
            EXPECT_EQ(f.count_of(3754), 0);
            continue;
        }
        // Both in number font 0, the date at y 215 and the clock at y 230.
        EXPECT_EQ(f.numbers_of(0, 259, 215.0f), date) << "the local date, not the next day's";
        EXPECT_EQ(f.numbers_of(0, 259, 230.0f), clock);
        EXPECT_EQ(f.numbers_of(3, 258), "07") << "the day badge shows day index + 1";
        // The stored 12345 appears as 123,450, ten times the number with a comma.
        EXPECT_EQ(f.numbers_of(4, 258), "123,450") << "as the money box shows it";
        const auto marks = ui_test::seen_sprites_of(f.ui, 3754);
        ASSERT_EQ(marks.size(), 1u);
        // The number starts at x 225 and its seven glyphs, comma included, are 10 wide each, so
        // the mark stands at 295.
        EXPECT_EQ(marks[0].x, 225.0f + 7 * 10) << "just after the number";
        if (c.emblem) {
            const auto emblem = ui_test::seen_sprites_of(f.ui, kListEmblem);
            EXPECT_EQ(emblem[0].x, 287.0f);
            EXPECT_EQ(emblem[0].y, 139.0f);
            EXPECT_EQ(emblem[0].blend, 259);
        }
    }
}

// Scans into the same list twice, first with no save folder and then with a good slot 0, no slot 1
// and a slot 2 of a version that is refused, which gives codes 0, 1 and 2.
TEST(ScanSaveSlots, ReadsTheThreeSlotsAndReportsTheDamagedOnes)
{
    SaveScreenFixture f;
    auto list = std::make_unique<SaveSlotList>();
    testing::internal::CaptureStderr();
    scan_save_slots(f.front_end, *list);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no folder is no damage";
    EXPECT_EQ(list->codes, (std::array<std::uint8_t, 3>{1, 1, 1}));
    for (std::int32_t slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(save_slot_in_use(*list, slot));
        list->cursor = slot;
        ui_begin_frame(f.ui);
        draw_save_slot_list(f.front_end, f.ui, *list);
        EXPECT_EQ(f.count_of(SaveScreenFixture::kEmptySlotSprite), 1) << "slot " << slot << " shows as empty";
    }

    std::string error;
    f.world->story.money = 77;
    ASSERT_TRUE(save_write_file(f.front_end.saves, 0, *f.world, f.options, error)) << error;
    qt_test::write_file(f.slot_path(2), "(save (version 7))");
    testing::internal::CaptureStderr();
    scan_save_slots(f.front_end, *list);
    const std::string said = testing::internal::GetCapturedStderr();
    // rfind from position 0 tests for a prefix, so the reason after the path is left open. The
    // single newline below shows that the missing slot 1 is not reported.
    EXPECT_EQ(said.rfind("save: slot 2: " + f.slot_path(2) + ": ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    EXPECT_EQ(list->codes, (std::array<std::uint8_t, 3>{0, 1, 2}));
    EXPECT_TRUE(save_slot_in_use(*list, 0));
    EXPECT_FALSE(save_slot_in_use(*list, 1));
    EXPECT_FALSE(save_slot_in_use(*list, 2));
    // Slot 3 is past the last slot and has to answer false.
    EXPECT_FALSE(save_slot_in_use(*list, 3));
    EXPECT_EQ(list->snapshots[0].story.money, 77);
}

TEST(ApplyLoadedSave, PutsTheGameIntoPlayAndMakesTheSlotCurrent)
{
    SaveScreenFixture f;
    auto save = std::make_unique<SaveSnapshot>();
    save_capture(*save, *f.world, f.options, 5);
    save->story.money = 4321;
    save->profile.pilot_name = {40, 41, 42, -1, -1, -1, -1, -1, -1, -1};
    save->profile.buttons.buttons[0] = 6;
    save->options.music_volume = 12;
    apply_loaded_save(f.front_end, f.ui, 2, *save);
    EXPECT_EQ(f.world->story.money, 4321);
    EXPECT_EQ(f.options.music_volume, 12);
    EXPECT_EQ(f.front_end.current_slot, 2);
    EXPECT_EQ(f.world->player_buttons[0].buttons[0], 6) << "seat 0 takes the saved buttons";
    // The saved name has ten entries, the last seven of them -1; the front end keeps the letters
    // and a single -1 as the end mark.
    EXPECT_EQ(f.front_end.player_name, (std::vector<std::int16_t>{40, 41, 42, -1}));
}

} // namespace

namespace {

// The run's save folder is the variable's when it is set: the slots directly in it and the
// kept machines in its "vs". Otherwise it is "saves" in the user folder the start chose,
// whatever the environment says: with a relative XDG_DATA_HOME nothing is made in the
// current folder.
TEST(FrontEndSaveFolder, TheVariablePutsTheSlotsInItAndTheMachinesInItsVs)
{
    const char* was = std::getenv("GRAVELSTORM_SAVE_DIR");
    // Copied because setenv may spoil the pointer; after this, was is only tested against null.
    const std::string old = was != nullptr ? was : "";
    SaveScreenFixture f;
    // Ends in a slash because the folder name is joined straight onto it, as user + "saves" below
    // shows.
    const std::string user = (f.dir / "user").string() + "/";
    const std::string folder = (f.dir / "chosen").string();
    setenv("GRAVELSTORM_SAVE_DIR", folder.c_str(), 1);
    EXPECT_EQ(front_end_save_folder(user), folder);
    save_slots_set_folder(f.front_end.saves, front_end_save_folder(user));
    std::string error;
    ASSERT_TRUE(save_write_file(f.front_end.saves, 0, *f.world, f.options, error)) << error;
    VsSave machine;
    machine.name = "Kept";
    ASSERT_TRUE(store_vs_save(f.front_end.saves, machine, error)) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/slot0.sexp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/vs/Kept.sexp"));
    setenv("GRAVELSTORM_SAVE_DIR", "", 1);
    EXPECT_EQ(front_end_save_folder(user), ".");
    unsetenv("GRAVELSTORM_SAVE_DIR");

    // SDL reads its own copy of the environment: the variable is set in both, so that
    // neither could lead the folder astray.
    const char* data_was = std::getenv("XDG_DATA_HOME");
    const std::string data_old = data_was != nullptr ? data_was : "";
    setenv("XDG_DATA_HOME", "rel", 1);
    SDL_setenv_unsafe("XDG_DATA_HOME", "rel", 1);
    const std::filesystem::path here = std::filesystem::current_path();
    const std::filesystem::path start = f.dir / "start";
    std::filesystem::create_directories(start);
    // From an empty current folder, a path that came out relative would leave something behind,
    // which the is_empty check below would see.
    std::filesystem::current_path(start);
    EXPECT_EQ(front_end_save_folder(user), user + "saves");
    save_slots_set_folder(f.front_end.saves, front_end_save_folder(user));
    // These are EXPECT and not ASSERT, since a failure must not return before the current folder
    // and the variables are put back.
    EXPECT_TRUE(save_write_file(f.front_end.saves, 1, *f.world, f.options, error)) << error;
    EXPECT_TRUE(store_vs_save(f.front_end.saves, machine, error)) << error;
    std::filesystem::current_path(here);
    EXPECT_TRUE(std::filesystem::is_regular_file(user + "saves/slot1.sexp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(user + "saves/vs/Kept.sexp"));
    EXPECT_TRUE(std::filesystem::is_empty(start)) << "nothing in the current folder";
    if (data_was != nullptr) {
        setenv("XDG_DATA_HOME", data_old.c_str(), 1);
        SDL_setenv_unsafe("XDG_DATA_HOME", data_old.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
        SDL_unsetenv_unsafe("XDG_DATA_HOME");
    }
    // No else is needed, since the variable was already unset above.
    if (was != nullptr)
        setenv("GRAVELSTORM_SAVE_DIR", old.c_str(), 1);
}

} // namespace
