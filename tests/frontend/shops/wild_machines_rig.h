#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/shops/wild_machines_screen.h"
#include "pc/pads/pad_state.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/layout_file.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace shop_test {

inline constexpr std::int32_t kTownMap = 41;
inline constexpr std::int32_t kSpecScreen = 36;
inline constexpr std::int32_t kNameEntry = 22;
inline constexpr std::int64_t kMoney = 1000;

inline TuneCurve flat(double value)
{
    TuneCurve c;
    c.mode = 2;
    c.base = value;
    return c;
}

inline LayoutTable numbers(const char* name, std::vector<double> values)
{
    LayoutTable t;
    t.name = name;
    t.values = std::move(values);
    t.count = std::int32_t(t.values.size());
    return t;
}

// Hand-written tables of the shop's layout: part classes 0..7 ask with boxes 7..12, 7, 8;
// used place p at (100 + 10p, 50 + 40p); leg l's row picture 3000 + 2l; garage marks
// 3100 + g; tab pictures 3200..3202; tab labels 3300.. and 3310..; lit labels 3320..
inline LayoutFile shop_layout()
{
    LayoutFile layout;
    layout.push_back(numbers("wild_machines_box_places", {0, 7, 8, 9, 10, 11, 12, 7, 8}));
    std::vector<double> places;
    for (int p = 0; p < 7; ++p) {
        places.push_back(100 + 10 * p);
        places.push_back(50 + 40 * p);
    }
    layout.push_back(numbers("wild_machines_used_places", places));
    std::vector<double> parts;
    for (int i = 0; i < 92; ++i)
        parts.push_back(3000 + i);
    layout.push_back(numbers("wild_machines_part_sprites", parts));
    std::vector<double> marks;
    for (int g = 0; g < 10; ++g)
        marks.push_back(3100 + g);
    layout.push_back(numbers("wild_machines_garage_marks", marks));
    layout.push_back(numbers("wild_machines_tab_pictures", {3200, 3201, 3202}));
    layout.push_back(numbers("wild_machines_frame_top", {3300, 3301, 3302, 3303}));
    layout.push_back(numbers("wild_machines_frame_bottom", {3310, 3311, 3312, 3313}));
    layout.push_back(numbers("wild_machines_frame_lit", {3320, 3321, 3322, 3323, 3324, 3325, 3326, 3327}));
    return layout;
}

// The parts shop on a recording Ui. Bodies 0 (class 0, 100) and 1 (class 3, 101), leg 0
// (60), options to 45 (80 each), colours and stickers 0..4 (30 and 40), chips 0 and 1 (200,
// named 21 22). The day's stock: bodies 0 and 1, leg 0, colours 2 and 3, sticker 4, chips
// 0 and 1 at tune 5; machines 0 (body, leg, chip) and 1 (body, leg). Garages 0 and 1 owned
// and empty, 1000 in money, divisor 1.
struct ShopRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit ShopRig(std::int32_t previous = kTownMap)
    {
        ui.cadence = 60;
        ui_test::seed_texture_sizes(ui, 4000, 32.0f, 16.0f);
        ui.layouts["wild_machines"] = shop_layout();
        front_end.world = world.get();
        PartCatalogue& c = *front_end.catalogue;
        c.bodies.resize(2);
        c.bodies[0].price = flat(100);
        c.bodies[0].body_class = 0;
        c.bodies[0].name_glyphs = {1, -1};
        c.bodies[1].price = flat(101);
        c.bodies[1].body_class = 3;
        c.bodies[1].name_glyphs = {2, -1};
        c.legs.resize(1);
        c.legs[0].price = flat(60);
        c.options.resize(46);
        for (OptionRow& o : c.options)
            o.price = 80;
        c.colors.resize(5);
        for (PaintRow& p : c.colors)
            p.price = 30;
        c.stickers.resize(5);
        for (PaintRow& p : c.stickers)
            p.price = 40;
        c.chips.resize(2);
        for (ChipRow& chip : c.chips) {
            chip.price = flat(200);
            chip.name_glyphs = {21, 22, -1};
        }
        c.shop_parts = {{{0, 0}, {1, 0}}, {{0, 0}}, {{2, 0}, {3, 0}}, {{4, 0}}, {{45, 0}, {-1, 0}, {44, 0}}};
        c.shop_chips = {{{0, 0}, {1, 5}, {-1, 0}}};
        ResolvedBuild with_chip;
        with_chip.body = 0;
        with_chip.leg = 0;
        with_chip.chip = 0;
        with_chip.name_glyphs = {31, 32, 33, -1};
        ResolvedBuild chipless = with_chip;
        chipless.chip = -1;
        c.machine_builds = {with_chip, chipless};
        c.shop_gantreks = {{{0, 0}, {1, 0}}};
        front_end.schedule.days.assign(60, {});
        BattleDayRow& day = front_end.schedule.days[3];
        day.body = 0;
        day.leg = 1;
        day.arm = -1;
        day.back = 7;
        day.option = 4;
        day.color = 2;
        day.sticker = 3;
        day.tournaments[3] = 0;
        day.gantrek = 0;
        world->story.day = 3;
        world->story.money = kMoney;
        world->story.rules.shop_divisor = 1;
        Garages& g = world->garages;
        g.owned.fill(empty_owned_part());
        g.builds.fill(empty_garage_build());
        g.colors_owned.fill(0);
        g.stickers_owned.fill(0);
        g.unlocked = 0x03;
        g.selected = 5;
        front_end.previous_state = previous;
        front_end.screen = WildMachinesScreen{};
        front_end.exit_index = -1;
        wild_machines_enter(front_end, ui);
    }

    WildMachinesScreen& s() { return std::get<WildMachinesScreen>(front_end.screen); }
    Garages& garages() { return world->garages; }

    std::vector<int> step(std::uint16_t pressed = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        wild_machines_update(front_end, ui);
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.wheel = 0;
        ui.pointer.moved = false;
        ++ui.tick;
        std::vector<int> cues;
        for (const UiCue& cue : ui.cues)
            cues.push_back(cue.cue);
        return cues;
    }

    // The first update and the fade-in, to the phase of the mode.
    void open()
    {
        step();
        for (int i = 0; i < 4 && s().step == kShopFadeIn; ++i)
            step();
    }

    // Straight into a mode, as a finished fade-in leaves it.
    void enter_mode(std::int32_t mode)
    {
        open();
        s().mode = mode;
        wild_machines_mode_enter(front_end, ui, s());
        static constexpr std::int32_t kPhases[] = {kShopMenu,     kShopTabs, kShopChipList,
                                                   kShopUsedList, kShopTabs, kShopChipList};
        s().step = kPhases[mode];
    }

    // On a tab of the part trade, with its list open.
    void open_tab(std::int32_t mode, std::int32_t row, std::int32_t col)
    {
        enter_mode(mode);
        s().tab_row = row;
        s().tab_col = col;
        step();
        step(kPadA);
    }

    // The chip carousel at rest.
    void settle_chips()
    {
        for (int i = 0; i < 40 && !chip_carousel_ready(s().chip_view); ++i)
            step();
    }

    // The used list once its frame has slid in.
    void settle_used()
    {
        for (int i = 0; i < 60 && (s().frame_delay > 0 || s().frame_x < 0); ++i)
            step();
        step();
    }

    // Yes to the open question.
    void yes()
    {
        step(kPadLeft);
        step(kPadA);
    }
};

} // namespace shop_test
