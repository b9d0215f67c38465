/*
 * Runs the update functions of the load screen, the records check and the save files state against
 * real slot files in a temporary folder. A test writes its slots first, then calls one update
 * function again and again with pad presses, looking at the screen's focus, cursor and cues in
 * between. The save menu state it came from decides whether a load asks first and which result the
 * screen leaves with. An exit shows as `exit_index` turning from -1 to a result, so tests that
 * leave a screen keep updating until that happens.
 */
#include "frontend/system/save_load_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/save/save_screen_fixture.h"
#include "pc/pads/pad_state.h"
#include "save/game_options.h"
#include "save/save_slots.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "support/test_support.h"
#include "ui/layouts/layout_table.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"
#include "ui/widgets/ui_fade.h"
#include "world/world.h"

namespace {

// Only the time and the money differ between slots made here: the time decides which slot counts
// as newest, and the money tells which one was loaded into the world.
std::string slot_text(std::int64_t written, std::int32_t money)
{
    SaveSnapshot snapshot;
    snapshot.in_use = true;
    snapshot.written = written;
    snapshot.story.money = money;
    return save_serialise(snapshot);
}

// Owns all that a screen needs for one run. `front_end` holds plain pointers to `world` and
// `options`, so those two are declared before it and outlive it. The slot files are written in the
// constructor, before any update can look for them, and the fade starts in phase 2, the same phase
// the screens end in.
struct SaveRun {
    SaveRun(std::int32_t from, std::vector<std::pair<int, std::string>> slots)
    {
        ui.cadence = 60;
        ui.fade_phase = 2;
        ui_test::seed_texture_sizes(ui, 4000, 64.0f, 32.0f);
        front_end.saves.folder = dir.path().string();
        front_end.game_options = &options;
        front_end.world = world.get();
        for (const auto& [slot, text] : slots)
            qt_test::write_file(save_slot_path(front_end.saves, slot), text);
        front_end.screen = SaveLoadScreen{};
        screen().return_state = from;
    }

    // Throws `std::bad_variant_access` if `front_end` no longer holds a `SaveLoadScreen`.
    SaveLoadScreen& screen() { return std::get<SaveLoadScreen>(front_end.screen); }

    // Sprites and cues are cleared first, so a check afterwards sees those of this one update
    // only. The press is given as a repeat as well, and the next call without an argument releases
    // it. The fade moves after the screen has run; without that step a screen waiting on a fade
    // would not get on.
    void update(void (*run)(FrontEnd&, Ui&), std::uint16_t pressed = 0)
    {
        ui.draw_list.clear();
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        run(front_end, ui);
        ui_fade_step(ui);
    }
    void load(std::uint16_t pressed = 0) { update(save_load_update, pressed); }

    // The load screen taking input, its fade-in over.
    void open()
    {
        // The limit keeps a screen that never reaches step 3 from hanging the test; the checks
        // that follow then fail instead.
        for (int i = 0; i < 100 && screen().step != 3; ++i)
            load();
    }
    // Updates until an exit (or the limit); the updates it took.
    int run_out(void (*run)(FrontEnd&, Ui&) = save_load_update, int limit = 200)
    {
        // Returns 0 without an update if an exit is already set, and `limit` if none came.
        int n = 0;
        while (front_end.exit_index < 0 && n < limit) {
            update(run);
            ++n;
        }
        return n;
    }

    std::vector<std::int32_t> cue_ids() const
    {
        std::vector<std::int32_t> ids;
        for (const UiCue& cue : ui.cues)
            ids.push_back(cue.cue);
        return ids;
    }

    qt_test::TempDir dir;
    std::unique_ptr<World> world = std::make_unique<World>();
    GameOptions options;
    FrontEnd front_end;
    Ui ui;
};

constexpr std::int32_t kFromTitle = 21;
constexpr std::int32_t kFromSystem = 39;
// The text breaks off inside its lists, with brackets still open, so it cannot be read as a save.
const std::string kDamaged = "(save (version 1) (story";

TEST(LoadScreen, SetUpByTheSlots)
{
    struct Case {
        const char* name;
        std::int32_t from;
        std::vector<std::pair<int, std::string>> slots;
        std::int32_t mode;
        std::int32_t cursor;
        std::int32_t result;
    };
    // With equal times the lower slot wins, so 200 in slots 0 and 2 puts the cursor on 0. A
    // damaged slot is passed over: with slot 0 damaged the cursor goes to slot 1. `result` is what
    // leaving without a load gives, 1 from the title and 0 from the system menu, whatever the
    // slots hold.
    const Case cases[] = {
        {"slot 2 newer", kFromTitle, {{0, slot_text(100, 1)}, {2, slot_text(200, 2)}}, kLoadSlotList, 2, 1},
        {"slot 0 newer", kFromSystem, {{0, slot_text(300, 1)}, {2, slot_text(200, 2)}}, kLoadSlotList, 0, 0},
        {"equal times", kFromTitle, {{0, slot_text(200, 1)}, {2, slot_text(200, 2)}}, kLoadSlotList, 0, 1},
        {"a newer damaged slot", kFromTitle, {{0, kDamaged}, {1, slot_text(5, 1)}}, kLoadSlotList, 1, 1},
        {"only damaged", kFromTitle, {{1, kDamaged}}, kLoadOnlyDamaged, 0, 1},
        {"none", kFromSystem, {}, kLoadNoSave, 0, 0},
    };
    for (const Case& c : cases) {
        SaveRun run(c.from, c.slots);
        run.open();
        EXPECT_EQ(run.screen().mode, c.mode) << c.name;
        EXPECT_EQ(run.screen().slots.cursor, c.cursor) << c.name;
        EXPECT_EQ(run.screen().result, c.result) << c.name;
        EXPECT_EQ(run.screen().focus, kLoadFocusList) << c.name;
    }
}

// The run in UTC for one test, so the drawn dates are the ones written.
class LoadScreenUtc {
public:
    // The environment belongs to the whole process, so the old zone is kept for the destructor. It
    // is copied into a string because `setenv` may invalidate the pointer `getenv` returned, and
    // `had_` tells an unset TZ from an empty one. `tzset` makes the C library take up the change.
    LoadScreenUtc()
    {
        if (const char* was = std::getenv("TZ"); was != nullptr) {
            had_ = true;
            old_ = was;
        }
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~LoadScreenUtc()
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

// The drawn slot view of the load screen over three saved slots, captured frame by frame
// on the recording Ui: its counter, pilot, money and date are those of the slot the cursor
// is on, from the newest slot it starts on as the pad moves it, and the slot loaded is the
// one shown.
TEST(LoadScreen, TheSlotViewFollowsTheCursor)
{
    LoadScreenUtc utc;
    frontend_test::SaveScreenFixture f;
    struct Slot {
        std::vector<std::int16_t> pilot;
        std::int32_t money;
        std::int64_t written;
    };
    // The newest time is in slot 1, so a cursor left at its default of 0 would be noticed. Pilot
    // names differ in length and the amounts in digits, so glyphs left over from another slot
    // would show up too.
    const Slot slots[3] = {
        {{33, 34}, 1200, 1600000000}, {{35, 36, 37}, 34, 1700000000}, {{38, 39, 40, 41}, 99999, 1650000000}};
    for (int n = 0; n < 3; ++n) {
        SaveSnapshot snapshot;
        snapshot.in_use = true;
        snapshot.written = slots[n].written;
        snapshot.story.money = slots[n].money;
        // The cells after the name stay -1 and must draw nothing: the view is later compared with
        // exactly the two to four glyphs given here.
        snapshot.profile.pilot_name.fill(-1);
        std::copy(slots[n].pilot.begin(), slots[n].pilot.end(), snapshot.profile.pilot_name.begin());
        qt_test::write_file(save_slot_path(f.front_end.saves, n), save_serialise(snapshot));
    }
    f.front_end.screen = SaveLoadScreen{};
    std::get<SaveLoadScreen>(f.front_end.screen).return_state = kFromTitle;
    f.ui.cadence = 60;
    f.ui.fade_phase = 2;
    const auto update = [&f](std::uint16_t pressed) {
        ui_begin_frame(f.ui);
        f.ui.cues.clear();
        f.ui.pads[0].pressed = pressed;
        f.ui.pads[0].repeat = pressed;
        save_load_update(f.front_end, f.ui);
        ui_fade_step(f.ui);
    };
    SaveLoadScreen& screen = std::get<SaveLoadScreen>(f.front_end.screen);
    for (int i = 0; i < 100 && screen.step != 3; ++i)
        update(0);
    ASSERT_EQ(screen.mode, kLoadSlotList);

    const auto expect_view_of = [&f](int n, const Slot& slot) {
        SCOPED_TRACE("slot " + std::to_string(n));
        // "N/3" in full-width glyphs, N the slot number from 1.
        const std::string counter = "\xEF\xBC" + std::string(1, char(0x91 + n)) + "\xEF\xBC\x8F\xEF\xBC\x93";
        // The full-width digit 1 ends in byte 0x91, so n = 1 gives 0x92, the digit 2, and the
        // counter reads 2/3.
        EXPECT_EQ(frontend_test::fixture_glyph_text(f.glyphs_at(262, 259)), counter);
        EXPECT_EQ(f.glyphs_at(286, 258), slot.pilot);
        // Money is drawn as ten times the stored value, widened to 64 bits before it is
        // multiplied. Commas go in from the right: 99999 becomes 999990 and then 999,990, while 34
        // becomes 340 and gets none, as `at` starts at 0.
        std::string money = std::to_string(std::int64_t{slot.money} * 10);
        for (int at = int(money.size()) - 3; at > 0; at -= 3)
            money.insert(std::size_t(at), ",");
        EXPECT_EQ(f.numbers_of(4, 258), money);
        const std::time_t written = static_cast<std::time_t>(slot.written);
        std::tm day{};
        // Matches the drawn date only while the zone is UTC. Slot 1's 1700000000 is 22:13 on
        // 2023/11/14, which two hours further east is already the 15th.
        gmtime_r(&written, &day);
        char date[16];
        std::strftime(date, sizeof date, "%Y/%m/%d", &day);
        EXPECT_EQ(f.numbers_of(0, 259, 215.0f), date);
    };
    // The newest save first, then right twice round to slot 0, then left back to slot 2.
    update(0);
    EXPECT_EQ(screen.slots.cursor, 1);
    expect_view_of(1, slots[1]);
    update(kPadRight);
    expect_view_of(2, slots[2]);
    update(kPadRight);
    expect_view_of(0, slots[0]);
    update(kPadLeft);
    expect_view_of(2, slots[2]);
    update(kPadA);
    EXPECT_EQ(f.world->story.money, slots[2].money) << "the slot shown is the slot loaded";
}

TEST(LoadScreen, FromTheTitleALoadAtOnce)
{
    SaveRun run(kFromTitle, {{1, slot_text(50, 777)}});
    run.open();
    run.load(kPadA);
    EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{5});
    EXPECT_EQ(run.screen().focus, kLoadFocusLoaded);
    EXPECT_EQ(run.world->story.money, 777);
    // The first press loaded the save and left the screen up; this second one sets the result to
    // 2, which `run_out` then waits to see in `exit_index`.
    run.load(kPadA);
    EXPECT_EQ(run.screen().result, 2);
    run.run_out();
    EXPECT_EQ(run.front_end.exit_index, 2);
}

TEST(LoadScreen, FromTheSystemMenuAQuestionFirst)
{
    SaveRun run(kFromSystem, {{0, slot_text(50, 555)}});
    // A value other than the slot's 555, so the checks below can tell that nothing has been loaded
    // before the question is answered with yes.
    run.world->story.money = 1;
    run.open();
    run.load(kPadA);
    EXPECT_EQ(run.screen().focus, kLoadFocusQuestion);
    EXPECT_EQ(run.screen().answer, 1) << "the question starts on no";
    EXPECT_EQ(run.world->story.money, 1);
    // No goes back to the list.
    run.load(kPadA);
    EXPECT_EQ(run.screen().focus, kLoadFocusList);
    EXPECT_EQ(run.world->story.money, 1);
    // Yes, after back put the answer on no once more.
    run.load(kPadA);
    // Answer 0 is yes and 1 is no. Back only returns the answer to no and keeps the question open,
    // so left has to be pressed again before accepting.
    run.load(kPadLeft);
    EXPECT_EQ(run.screen().answer, 0);
    run.load(kPadB);
    EXPECT_EQ(run.screen().answer, 1);
    run.load(kPadLeft);
    run.load(kPadA);
    EXPECT_EQ(run.screen().focus, kLoadFocusLoaded);
    EXPECT_EQ(run.world->story.money, 555);
    run.load(kPadA);
    run.run_out();
    // A finished load from the system menu leaves with 0, unlike the 2 it gives from the title.
    EXPECT_EQ(run.front_end.exit_index, 0);
}

TEST(LoadScreen, BackOnTheListGoesToTheBackButton)
{
    SaveRun run(kFromTitle, {{0, slot_text(50, 1)}});
    run.open();
    run.load(kPadB);
    EXPECT_EQ(run.screen().focus, kLoadFocusBack);
    EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{3});
    EXPECT_EQ(run.front_end.exit_index, -1);
    run.load(kPadA);
    run.run_out();
    EXPECT_EQ(run.front_end.exit_index, 1);
}

// With the back button in focus the slot view and its highlight row go, and the back
// button's highlight row is drawn instead; the frame rows stay.
TEST(LoadScreen, TheBackButtonsFocusHidesTheSlotView)
{
    SaveRun run(kFromTitle, {{0, slot_text(50, 1)}});
    LayoutTable rows;
    rows.name = "save_menu_slot_sprites";
    rows.layout = "SpriteRow";
    // The order of the rows carries their meaning: the second is the list's highlight, the third
    // the back button's, and the first and last are frame rows drawn in both cases. One texture
    // for each row lets them be counted apart.
    for (const std::int32_t texture : {3901, 3902, 3903, 3904}) {
        LayoutSprite row;
        row.sprite = texture;
        row.x = 10.0f;
        row.y = 10.0f;
        row.blend = 258;
        row.color = 0xFFFFFFFFu;
        row.z = 1.0f;
        rows.sprites.push_back(row);
    }
    run.ui.layouts["save"] = LayoutFile{rows};
    run.open();
    run.load();
    ASSERT_EQ(run.screen().focus, kLoadFocusList);
    const auto count = [&run](std::int32_t texture) {
        return ui_test::seen_sprites_of(run.ui, texture).size();
    };
    EXPECT_EQ(count(3754), 1u) << "the slot view's money mark";
    EXPECT_EQ(count(3901), 1u);
    ASSERT_EQ(count(3902), 1u);
    EXPECT_NE(ui_test::seen_sprites_of(run.ui, 3902)[0].flags & kSpritePulseHigh, 0u) << "the list pulses";
    EXPECT_EQ(count(3903), 0u);
    EXPECT_EQ(count(3904), 1u);

    run.load(kPadB);
    // One more update without a press, so the sprites counted come from an update that began with
    // the back button in focus.
    run.load();
    ASSERT_EQ(run.screen().focus, kLoadFocusBack);
    EXPECT_EQ(count(3754), 0u) << "no slot view";
    EXPECT_EQ(count(3901), 1u);
    EXPECT_EQ(count(3902), 0u) << "no slot highlight";
    EXPECT_EQ(count(3903), 1u) << "the back button's highlight";
    EXPECT_EQ(count(3904), 1u);
}

TEST(LoadScreen, AnEmptySlotOnlySounds)
{
    SaveRun run(kFromTitle, {{0, slot_text(50, 1)}});
    run.open();
    run.load(kPadRight);
    EXPECT_EQ(run.screen().slots.cursor, 1);
    EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{4});
    // Accepting still plays cue 5 on an empty slot, but the focus stays on the list and nothing is
    // loaded.
    run.load(kPadA);
    EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{5});
    EXPECT_EQ(run.screen().focus, kLoadFocusList);
}

TEST(LoadScreen, ANoticeLeavesWithTheSetUpResult)
{
    for (const std::int32_t from : {kFromTitle, kFromSystem}) {
        // The only file is damaged, so there is no list to choose from, and one press on the
        // notice is enough to leave.
        SaveRun run(from, {{2, kDamaged}});
        run.open();
        run.load(kPadA);
        run.run_out();
        EXPECT_EQ(run.front_end.exit_index, from == kFromTitle ? 1 : 0);
    }
}

TEST(LoadScreen, NewestSlotAmongTheUsable)
{
    SaveSlotList slots;
    EXPECT_EQ(newest_usable_slot(slots), -1);
    // Slot 1 has the latest time, 99, but its nonzero code rules it out. Slots 0 and 2 tie at 10
    // and the lower one wins, until 11 makes slot 2 strictly newer.
    slots.codes = {0, 2, 0};
    slots.snapshots[0].in_use = true;
    slots.snapshots[0].written = 10;
    slots.snapshots[1].in_use = true;
    slots.snapshots[1].written = 99;
    slots.snapshots[2].in_use = true;
    slots.snapshots[2].written = 10;
    EXPECT_EQ(newest_usable_slot(slots), 0);
    slots.snapshots[2].written = 11;
    EXPECT_EQ(newest_usable_slot(slots), 2);
}

TEST(RecordsCheck, ANoticeOnlyForADamagedSlot)
{
    for (const bool damaged : {false, true}) {
        SaveRun run(28, damaged ? std::vector<std::pair<int, std::string>>{{1, kDamaged}}
                                : std::vector<std::pair<int, std::string>>{{1, slot_text(5, 1)}});
        // The mode is checked after two updates: 4 is the notice for a damaged slot, 5 the way
        // through without one.
        run.update(records_check_update);
        run.update(records_check_update);
        EXPECT_EQ(run.screen().mode, damaged ? 4 : 5);
        if (damaged) {
            EXPECT_EQ(run.screen().slots.codes[1], 2);
            // Forty updates without a press show that the notice does not time out.
            for (int i = 0; i < 40; ++i)
                run.update(records_check_update);
            EXPECT_EQ(run.front_end.exit_index, -1) << "the notice waits";
            run.update(records_check_update, kPadA);
            EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{5});
        }
        run.run_out(records_check_update);
        EXPECT_EQ(run.front_end.exit_index, 0) << damaged;
        EXPECT_EQ(run.ui.fade_phase, 2);
    }
}

TEST(SaveFiles, ResultOneOnlyAfterTheLoadScreen)
{
    for (const std::int32_t from : {17, 9, 21}) {
        SaveRun run(from, {});
        // Replaces the phase 2 set by the constructor, so the check for 2 at the end proves that
        // the state faded out by itself.
        run.ui.fade_phase = 0;
        run.run_out(save_files_update);
        EXPECT_EQ(run.front_end.exit_index, from == 17 ? 1 : 0) << from;
        EXPECT_EQ(run.ui.fade_phase, 2);
    }
}

} // namespace
