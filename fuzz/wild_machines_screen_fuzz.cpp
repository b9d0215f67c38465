// Runs the parts shop screen over arbitrary garages, stock rows (negative ids, ids past the
// tables, full slots), day rows and a script of pad presses, fades and follow-up codes. No
// crash, money stays within 0..99,999,999, a slot a step frees is no build's, and a slot
// in use before a step still holds the same part after it unless the step freed it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/shops/wild_machines_screen.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "fuzz_quiet.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/layout_file.h"
#include "ui/ui.h"
#include "world/game_state/garages.h"
#include "world/game_state/story_progress.h"
#include "world/world.h"

namespace {

// Ids come from signed input bytes, -128..127, so six rows per part table let them fall below the
// table, inside it (0..5) or past its end.
constexpr int kWmFuzzRows = 6;
// The codes a script may run straight away; the trades (10, 11, 13) only come through the
// boxes that check them first.
constexpr std::int32_t kWmFuzzCodes[] = {-2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 100, 101, 102};

// The first byte modulo 10 sets the length, 0..9 entries, and each entry then takes two signed
// bytes. A byte of 23 gives three entries; 10 gives an empty row.
std::vector<StockItem> wm_fuzz_row(qt_fuzz::FuzzBytes& in)
{
    std::vector<StockItem> row;
    for (int k = in.next() % 10; k > 0; --k)
        row.push_back({std::int8_t(in.next()), std::int8_t(in.next())});
    return row;
}

// The order of the reads gives each input byte its meaning, so adding or moving one here shifts
// the garages' day, screen and step bytes that are read afterwards.
void wm_fuzz_catalogue(PartCatalogue& c, qt_fuzz::FuzzBytes& in)
{
    c.bodies.resize(kWmFuzzRows);
    c.legs.resize(kWmFuzzRows);
    c.arm_weapons.resize(kWmFuzzRows);
    c.back_weapons.resize(kWmFuzzRows);
    c.chips.resize(kWmFuzzRows);
    c.options.resize(kWmFuzzRows);
    c.colors.resize(kWmFuzzRows);
    c.stickers.resize(kWmFuzzRows);
    for (int i = 0; i < kWmFuzzRows; ++i) {
        const std::size_t at = std::size_t(i);
        c.bodies[at].body_class = in.next();
        c.bodies[at].price.mode = 2;
        c.bodies[at].price.base = double(in.next16());
        c.options[at].price = in.next16();
        c.colors[at].price = in.next16();
        c.chips[at].price.base = double(in.next());
        c.chips[at].name_glyphs.assign(in.next() % 12, std::int16_t(in.next() - 2));
    }
    // Machine builds refer to the tables above by unchecked ids: a body of -5 or 90 is stored as
    // it comes, although only rows 0..5 exist.
    for (int m = 0; m < 8; ++m) {
        ResolvedBuild b;
        b.body = std::int8_t(in.next());
        b.leg = std::int8_t(in.next());
        b.chip = std::int8_t(in.next());
        for (std::int32_t& w : b.weapon_rows)
            w = std::int8_t(in.next());
        for (std::int32_t& o : b.option_rows)
            o = std::int8_t(in.next());
        b.name_glyphs.assign(in.next() % 12, std::int16_t(in.next() - 2));
        c.machine_builds.push_back(b);
    }
    // Three rows per shop table, 0..2, against day row numbers that run from -3 to 3, so a day can
    // name a row on either side of the table.
    for (auto* table : {&c.shop_parts, &c.shop_chips, &c.shop_gantreks}) {
        table->resize(3);
        for (std::vector<StockItem>& row : *table)
            row = wm_fuzz_row(in);
    }
}

// Searches all seven single places and the option list of every build in the garage, whether or
// not the build is otherwise in use. The step loop calls it for a slot that has just been emptied.
bool wm_fuzz_in_a_build(const Garages& g, std::int32_t slot)
{
    for (const GarageBuild& b : g.builds) {
        const std::int16_t places[] = {b.body, b.leg, b.arm[0], b.arm[1], b.back[0], b.back[1], b.chip};
        if (std::find(std::begin(places), std::end(places), slot) != std::end(places) ||
            std::find(b.option.begin(), b.option.end(), slot) != b.option.end())
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const qt_fuzz::QuietOutput quiet;
    qt_fuzz::FuzzBytes in{data, size};
    auto world = std::make_unique<World>();
    Garages& garages = world->garages;
    const std::size_t take = std::min(size, sizeof(Garages));
    // The garages start as raw input bytes, so any field can hold any value. An input shorter than
    // Garages overwrites only the front and leaves the rest as World built it.
    std::memcpy(&garages, data, take);
    // Reading goes on behind the bytes already copied. An input no longer than Garages has nothing
    // left here, and the step loop then has no script to run.
    in.at = take;
    StoryProgress& story = world->story;
    // The product stays unsigned and fits 32 bits: 65535 * 1531 is 100,334,085. The remainder then
    // brings it into 0..kMoneyMax, so the money check in the loop starts out true.
    story.money = std::int32_t(std::uint32_t(in.next16()) * 1531u % (StoryProgress::kMoneyMax + 1u));
    story.rules.shop_divisor = in.next();
    story.day = in.next();

    Ui ui;
    ui.layouts["wild_machines"] = LayoutFile{};
    FrontEnd front_end;
    front_end.world = world.get();
    wm_fuzz_catalogue(*front_end.catalogue, in);
    front_end.schedule.days.assign(60, {});
    // Only this one day gets values from the input; the other 59 rows stay default. A day byte of
    // 200 fills row 20.
    BattleDayRow& day = front_end.schedule.days[std::size_t(story.day % 60)];
    for (std::int32_t* row : {&day.body, &day.leg, &day.arm, &day.back, &day.option, &day.color, &day.sticker,
                              &day.gantrek, &day.tournaments[3]})
        *row = std::int8_t(in.next()) % 4;
    const std::int32_t previous[] = {41, 36, 22, 8};
    front_end.previous_state = previous[in.next() % 4];
    front_end.shop_return = {std::int8_t(in.next()), std::int8_t(in.next()) % 7};
    // The screen has to be in place before it is entered, and the loop's std::get throws if a step
    // ever leaves another screen type in the variant.
    front_end.screen = WildMachinesScreen{};
    wild_machines_enter(front_end, ui);

    for (int step = 0; step < 200 && in.more(); ++step) {
        // A full copy taken before the step, since the slot checks below compare each owned part
        // with what it was.
        const Garages before = garages;
        const std::uint8_t op = in.next();
        WildMachinesScreen& s = std::get<WildMachinesScreen>(front_end.screen);
        if (op < 16) {
            // Sixteen op values share fifteen codes, so op 15 wraps round to the first code, -2,
            // just like op 0.
            wild_machines_follow_up(front_end, ui, s, kWmFuzzCodes[op % std::size(kWmFuzzCodes)]);
        } else {
            // One op byte drives several inputs: bit 7 the fade, bit 6 the click, bits 4 and 5 the
            // wheel. Op 0x50 means no fade, a click and a wheel of 0.
            ui.fade_phase = op & 0x80 ? 2 : 0;
            ui.pads[0].pressed = std::uint16_t(in.next16());
            ui.pads[0].repeat = ui.pads[0].pressed;
            ui.pointer.clicked = (op & 0x40) != 0;
            ui.pointer.x = float(in.next() * 3);
            ui.pointer.y = float(in.next() * 2);
            // The two bits 0x00, 0x10, 0x20 and 0x30 become -1, 0, 1 and 2.
            ui.pointer.wheel = std::int8_t(op & 0x30) / 16 - 1;
            wild_machines_update(front_end, ui);
            // The press must not carry over into the next step, and the lists would otherwise keep
            // growing over up to 200 steps.
            ui.pads[0] = SeatPad{};
            ui.draw_list.clear();
            ui.cues.clear();
            ui.tick += 1 + op % 3;
        }
        CHECK(story.money >= 0 && story.money <= StoryProgress::kMoneyMax);
        for (std::int32_t slot = 0; slot < kOwnedPartSlotCount; ++slot) {
            const OwnedPart& was = before.owned[std::size_t(slot)];
            const OwnedPart& now = garages.owned[std::size_t(slot)];
            // A part of -1 marks an empty slot. Emptying is allowed only when no build still
            // points at the slot; a slot that was empty before may be filled with anything.
            if (was.part != -1 && now.part == -1)
                CHECK(!wm_fuzz_in_a_build(garages, slot));
            if (was.part != -1 && now.part != -1)
                CHECK(was.part == now.part && was.kind == now.kind);
        }
        if (front_end.exit_index >= 0)
            break;
    }
    return 0;
}
