/*
 * Draws the area choice screen and records where the selectable sprites landed, so input can test
 * the same places. area_select_draw reduces the slide state to one factor f: 0 shows the slot
 * list, 1 the job panel, and between them both are drawn in motion. Movement and fades are worked
 * out from ui.tick and the stamps in the screen, so no animation counter is kept here.
 * job_gates_draw is a separate layer that callers add after area_select_draw.
 */
#include "frontend/area_select/area_select_draw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/area_select/area_select_memory.h"
#include "frontend/area_select/area_select_rules.h"
#include "frontend/area_select/area_select_screen.h"
#include "frontend/area_select/job_map.h"
#include "frontend/front_end.h"
#include "tables/story_operations.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/ui.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kAreaWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kPanelTextColour = 0xFFF0F0F0u;
constexpr std::uint32_t kAreaRefusedGrey = 0xFF404040u;
constexpr std::uint32_t kMarkGrey = 0xFF808080u;
constexpr std::uint32_t kMapColour = 0xFF6DFFF1u;
constexpr float kPanelSlide = 292.0f;
constexpr std::int32_t kTabTicks = 24;
constexpr std::int32_t kHelpBarTicks = 23;
constexpr std::int32_t kPlateFadeTicks = 21;
constexpr std::int32_t kWonStamp = 842;
constexpr std::int32_t kHelpBar = 857;

// The stamp passes through a signed 32-bit value, so an all-ones stamp counts as -1: at tick 100
// it gives 101. Subtracting in 64 bits avoids overflow.
float elapsed(const Ui& ui, std::uint32_t stamp)
{
    return float(std::int64_t(ui.tick) - std::int64_t(std::int32_t(stamp)));
}

// Progress from 0 to 1, held at both ends: 6 ticks into a 24-tick ramp gives 0.25.
float ramp(const Ui& ui, std::uint32_t stamp, float ticks)
{
    return std::clamp(elapsed(ui, stamp) / ticks, 0.0f, 1.0f);
}

// Gives 0 for the slot list and 1 for the job panel. Mode 1 rises over 8 ticks and mode 2 falls,
// so 6 ticks into a close gives 0.25. Without a slide, job_menu_shown alone decides.
float panel_factor(const Ui& ui, const AreaSelectScreen& screen)
{
    const float s = std::min(std::max(elapsed(ui, screen.slide_stamp) / 8.0f, 0.0f), 1.0f);
    if (screen.slide_mode == 1)
        return s;
    if (screen.slide_mode == 2)
        return 1.0f - s;
    return screen.job_menu_shown == 1 ? 1.0f : 0.0f;
}

void area_sprite_at(Ui& ui, std::int32_t texture, float x, float y, std::int32_t layer,
                    std::uint32_t colour = kAreaWhite, float alpha = 1.0f, std::uint32_t flags = 0)
{
    ui_draw_sprite_at(ui, texture, layer, colour, flags, x, y, alpha);
}

std::int32_t job_number(Ui& ui, const char* table, std::int32_t n)
{
    return ui_table_number(ui, "job", table, n, 0);
}

// Right-aligns the text: with right at 575 and a width of 90 it starts at x 485.
void draw_codes(Ui& ui, const std::string& text, std::int32_t right, std::int32_t y)
{
    const std::vector<std::int16_t> codes = ui_text_codes_max20(ui, text);
    const std::int32_t w = text_codes_width(ui, codes);
    ui_draw_text(ui, codes, right - w, y, 1, 18, 18, kPanelTextColour, 20, 0);
}

void draw_slot_side(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen, float f)
{
    const float shift = kPanelSlide * f;
    // shown_slot chooses the picture, plates and texts, while slot only chooses the highlighted
    // tab further down.
    const std::int32_t slot = std::clamp(screen.shown_slot, 0, kAreaSlots - 1);
    const std::int32_t t = screen.lineup[std::size_t(slot)];
    const std::int32_t night = schedule_tournament(front_end.schedule, t).night != 0 ? 1 : 0;
    const std::int32_t previous = std::clamp(screen.previous_slot, 0, kAreaSlots - 1);
    // area_ids holds four numbers per slot: the picture for night 0, the one for night 1, then two
    // plates. Slot 2 at night reads entry 4 * 2 + 1 = 9.
    const std::int32_t picture = job_number(ui, "area_ids", 4 * slot + night);
    const std::int32_t old_picture = job_number(ui, "area_ids", 4 * previous + night);
    area_sprite_at(ui, 850, 316.0f + shift, 219.0f, 257);
    area_sprite_at(ui, 852, 21.0f - shift, 97.0f, 257);
    const AreaSelectMemory& memory = area_select_memory(front_end.job_map.memory, ui);
    // An all-ones tab_stamp means no tab change has happened yet and is passed on as a start of
    // -1.
    const std::int32_t start = screen.tab_stamp == std::uint32_t(-1) ? -1 : std::int32_t(screen.tab_stamp);
    screen.tab_animating =
        ui_draw_tab_animation(ui, memory, picture, old_picture, start, 71.0f, 115.0f, 3, -shift);
    const std::int32_t plate_a = job_number(ui, "area_ids", 4 * slot + 2);
    const std::int32_t plate_b = job_number(ui, "area_ids", 4 * slot + 3);
    // During a tab change the new plates fade in by the same share as the old ones fade out.
    if (screen.tab_animating) {
        const float in = ramp(ui, screen.tab_stamp, float(kPlateFadeTicks));
        area_sprite_at(ui, plate_a, 41.0f, 250.0f, 258, kAreaWhite, in);
        area_sprite_at(ui, plate_b, 316.0f, 111.0f, 258, kAreaWhite, in, kSpriteCentred);
        area_sprite_at(ui, job_number(ui, "area_ids", 4 * previous + 2), 41.0f, 250.0f, 258, kAreaWhite,
                       1.0f - in);
        area_sprite_at(ui, job_number(ui, "area_ids", 4 * previous + 3), 316.0f, 111.0f, 258, kAreaWhite,
                       1.0f - in, kSpriteCentred);
    } else if (screen.slide_mode != 0) {
        // Draws a trail of ten plates, each one eighth of the slide ahead of the one before.
        // Opacity is 1 - 0.5^i, so copy 0 is invisible, copy 1 half opaque and copy 3 at 0.875:
        // the leading copies are the strongest.
        for (std::int32_t i = 0; i < 10; ++i) {
            const float s = std::clamp((elapsed(ui, screen.slide_stamp) + float(i)) / 8.0f, 0.0f, 1.0f);
            const float slide = screen.slide_mode == 1 ? s : 1.0f - s;
            area_sprite_at(ui, plate_b, 316.0f - kPanelSlide * slide, 111.0f, 258, kAreaWhite,
                           1.0f - std::pow(0.5f, float(i)), kSpriteCentred);
        }
    } else {
        area_sprite_at(ui, plate_a, 41.0f, 250.0f, 258);
        area_sprite_at(ui, plate_b, 316.0f, 111.0f, 258, kAreaWhite, 1.0f, kSpriteCentred);
    }
    const std::int32_t status = area_slot_status(front_end, screen, slot);
    if (status == 1) {
        area_sprite_at(ui, 843, 71.0f - shift, 115.0f, 262);
        area_sprite_at(ui, 862, 71.0f - shift, 115.0f, 261, kAreaWhite, 0.5f);
    } else if (status != 0 && t >= 0) {
        const std::int32_t rule = tournament_id_at(front_end.schedule, t);
        // A missing tournament or rule, or a list that is too short, gives an empty name instead
        // of an index out of range.
        const auto name = [](const std::vector<std::string>& list, std::int32_t i) {
            return i >= 0 && std::size_t(i) < list.size() ? list[std::size_t(i)] : std::string();
        };
        draw_codes(ui, name(front_end.roster.tournament_names, t), std::int32_t(575.0f + shift), 235);
        draw_codes(ui, name(front_end.roster.rule_names, rule), std::int32_t(575.0f + shift), 271);
        ui_draw_number_suffix(ui, schedule_rule(front_end.schedule, rule).entry_fee,
                              std::int32_t(552.0f + shift), 308, 258, 8, kAreaWhite);
        // Tournaments 52 to 54 get no won stamp even when the story counts them as won.
        if (front_end.world != nullptr && tournament_won(front_end.world->story, t) && (t < 52 || t > 54))
            area_sprite_at(ui, kWonStamp, 127.0f - shift, 243.0f - shift, 4);
    }
    const float tabs_in = ramp(ui, screen.list_stamp, float(kTabTicks));
    constexpr float kTabFrom[kAreaSlots] = {-520.0f, -378.0f, -236.0f, -94.0f};
    constexpr float kTabTo[kAreaSlots] = {50.0f, 152.0f, 254.0f, 356.0f};
    for (std::int32_t n = 0; n < kAreaSlots; ++n) {
        const float from = kTabFrom[n];
        // Halfway through the ramp, tab 1 is at -378 + 530 * 0.5 = -113. As the job panel opens, f
        // pulls the tabs before the club slot back to where they started; later tabs stay in
        // place.
        float x = from + (kTabTo[n] - from) * tabs_in;
        if (n < kClubSlot)
            x += (from - x) * f;
        const std::int32_t tab = ui_table_number(ui, "area_select", "area_tab_sprites", n, -1);
        area_sprite_at(ui, tab, x, 371.0f, 258);
        // Measured at the moving position, so the selectable area follows the tab. The highlight
        // sprite for tab n is table entry n + 4.
        screen.slot_rects[std::size_t(n)] = ui_sprite_rect(ui, tab, false, x, 371.0f);
        if (n == screen.slot)
            area_sprite_at(ui, ui_table_number(ui, "area_select", "area_tab_sprites", n + 4, -1), x, 371.0f,
                           259, kAreaWhite, 1.0f, kSpritePulseHigh);
    }
    area_sprite_at(ui, kHelpBar, -450.0f + 450.0f * ramp(ui, screen.list_stamp, float(kHelpBarTicks)), 385.0f,
                   257);
}

} // namespace

// The gate count that the choice, the draws and the point tables rely on. The tables keep room for
// three x, y pairs per area, so a larger count would read into the next area's points. Zero means
// there is no gate to choose.
std::int32_t area_gate_count(std::int32_t area)
{
    if (area == 0)
        return 3;
    return area == 1 || area == 2 ? 2 : 0;
}

void job_panel_draw(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen, float f)
{
    const std::int32_t slot = screen.slot;
    const std::int32_t t = slot >= 0 && slot < kAreaSlots ? screen.lineup[std::size_t(slot)] : -1;
    const std::int32_t rule = tournament_id_at(front_end.schedule, t);
    // The same 0 to 9 range that job_menu_update tests, so item 0 is grey exactly when accepting
    // it would be refused.
    const bool no_garage = front_end.world == nullptr || front_end.world->garages.selected < 0 ||
                           front_end.world->garages.selected > 9;
    const bool fully_in = f >= 1.0f;
    // Item 5 is left out until the panel has arrived. Grey items keep their rectangle, so they can
    // still be chosen and answer with a refusal.
    for (std::int32_t i = 0; i < kJobItems; ++i) {
        if (i == 5 && !fully_in)
            continue;
        // Each item starts 2 further left than the one above it, so they arrive staggered. At f
        // 0.5, item 3 is (292 + 6) * 0.5 = 149 left of its place.
        const float x =
            float(job_number(ui, "job_item_positions", 2 * i)) - (292.0f + 2.0f * float(i)) * (1.0f - f);
        const float y = float(job_number(ui, "job_item_positions", 2 * i + 1));
        const std::int32_t texture = job_number(ui, "job_item_sprites", 2 * i);
        bool grey = false;
        if (i == 0)
            grey = no_garage || !screen.own_machine_ok || rule == kRentalOnlyRule;
        if (i == 1)
            grey = !rule_admits_rental(t, rule);
        area_sprite_at(ui, texture, x, y, 258, grey ? kAreaRefusedGrey : kAreaWhite);
        screen.job_rects[std::size_t(i)] = ui_sprite_rect(ui, texture, false, x, y);
        if (i == screen.job_cursor && fully_in && screen.slide_mode == 0)
            area_sprite_at(ui, job_number(ui, "job_item_sprites", 2 * i + 1), x, y, 259, kAreaWhite, 1.0f,
                           kSpritePulseHigh);
    }
    if (fully_in) {
        area_sprite_at(ui, job_number(ui, "area_ids", 4 * std::clamp(slot, 0, 3) + 3), 24.0f, 111.0f, 258);
        area_sprite_at(ui, kHelpBar, 0.0f, 385.0f, 257);
    }
    // Only areas 0 to 2 have a map, and the tables below are indexed by slot.
    if (slot < 0 || slot > 2)
        return;
    const float since = elapsed(ui, screen.job_menu_stamp);
    // Starts half opaque and is full after 10 ticks.
    area_sprite_at(ui, 903, 263.0f + kPanelSlide * (1.0f - f), 96.0f, 3, kAreaWhite,
                   std::min(1.0f, 0.5f + 0.05f * since));
    for (std::int32_t k = 0; k < 4; ++k) {
        // The first overlay fades in over 10 ticks, then each next one cross-fades in
        // over the following 10 until the fourth stays.
        float alpha = 0.0f;
        const float local = since - 10.0f * float(k);
        if (local >= 0.0f)
            alpha = std::min(local / 10.0f, 1.0f);
        // At 25 ticks overlay 0 is gone, overlay 1 is down to 0.5, overlay 2 is up to 0.5 and
        // overlay 3 has not begun. The last has no fade-out and stays.
        if (k < 3 && since >= 10.0f * float(k + 1))
            alpha = std::max(0.0f, 1.0f - (since - 10.0f * float(k + 1)) / 10.0f);
        if (alpha > 0.0f)
            area_sprite_at(ui, job_number(ui, "job_map_overlays", 4 * slot + k), 234.0f, 73.0f, 4, kMapColour,
                           alpha);
    }
    for (std::int32_t g = 0; g < area_gate_count(slot); ++g) {
        // Six numbers per area from entry 8 on, as x, y pairs: area 1, gate 1 reads entries 16 and
        // 17.
        const std::int32_t n = 8 + 6 * slot + 2 * g;
        area_sprite_at(ui, 897, float(job_number(ui, "job_route_mark_points", n)) + kPanelSlide * (1.0f - f),
                       float(job_number(ui, "job_route_mark_points", n + 1)), 257, kMarkGrey);
    }
}

// Uses screen.gate as it stands, so the caller must settle the choice first. It draws every gate
// in grey, then lays the highlight over the chosen one.
void job_gates_draw(Ui& ui, AreaSelectScreen& screen)
{
    area_sprite_at(ui, kHelpBar, 0.0f, 385.0f, 257);
    area_sprite_at(ui, 892, 60.0f, 159.0f, 260);
    area_sprite_at(ui, 3122, 167.0f, 229.0f, 261);
    area_sprite_at(ui, 3134, 193.0f, 231.0f, 261);
    const std::int32_t slot = screen.slot;
    const std::int32_t gates = area_gate_count(slot);
    // Keeps the row centred with 59 between buttons: three stand at 81, 140 and 199, two at 111
    // and 170.
    const float first = gates == 3 ? 81.0f : 111.0f;
    for (std::int32_t i = 0; i < gates; ++i) {
        const float x = first + 59.0f * float(i);
        area_sprite_at(ui, 893 + i, x, 193.0f, 261, kMarkGrey);
        if (i == screen.gate)
            area_sprite_at(ui, 893 + i, x, 193.0f, 262, 0xFFFFD300u, 1.0f, kSpritePulseHigh);
        const float gx = float(job_number(ui, "job_gate_points", 6 * slot + 2 * i));
        const float gy = float(job_number(ui, "job_gate_points", 6 * slot + 2 * i + 1));
        area_sprite_at(ui, 896, gx, gy, 257, kMarkGrey, 1.0f, kSpriteCentred);
        // Measured as centred, like the mark itself; otherwise the selectable area would sit
        // beside it.
        screen.gate_rects[std::size_t(i)] = ui_sprite_rect(ui, 896, true, gx, gy);
        if (i == screen.gate) {
            SpriteDraw ring = ui_sprite(ui, 912);
            ring.x = gx;
            ring.y = gy;
            // The angle comes straight from the tick, so the ring turns by 0.1 each tick without
            // stored state.
            ring.angle = 0.1f * float(ui.tick);
            ring.blend = 259;
            ring.color = 0xFFFEB90Eu;
            ring.flags |= kSpriteCentred;
            ui_draw_sprite(ui, ring);
            area_sprite_at(ui, 896, gx, gy, 258, 0xFFFFCD00u, 1.0f, kSpriteCentred | kSpritePulseHigh);
        }
    }
    ui_draw_text_box(ui, screen.text_boxes[kMapLineBox], kPanelTextColour, 263);
}

// Also refreshes slot_rects while f is below 1 and job_rects while it is above 0, so input depends
// on this call even though it looks like pure output.
void area_select_draw(FrontEnd& front_end, Ui& ui, AreaSelectScreen& screen)
{
    const float f = panel_factor(ui, screen);
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 264);
        ui_draw_money_box(ui, *front_end.world, 264);
    }
    area_sprite_at(ui, 840, 0.0f, 0.0f, 1);
    area_sprite_at(ui, 876, 0.0f, 0.0f, 257);
    area_sprite_at(ui, 841, 0.0f, 376.0f, 257);
    if (front_end.world != nullptr)
        ui_draw_garage_banner(ui, *front_end.world, std::int32_t(screen.banner_stamp), 335, 264, false);
    if (f < 1.0f)
        draw_slot_side(front_end, ui, screen, f);
    if (f > 0.0f)
        job_panel_draw(front_end, ui, screen, f);
    // One help text shows at a time. An open entrant or rules panel comes first, then the job item
    // once the panel is fully in, and otherwise the slot's text, which therefore stays up during
    // the slide.
    std::size_t box = std::size_t(std::clamp(screen.slot, 0, kAreaSlots - 1));
    if (screen.panel == 1)
        box = kEntrantHelpBox;
    else if (screen.panel == 2)
        box = kRulesHelpBox;
    else if (f >= 1.0f && screen.job_menu_shown == 1)
        box = std::size_t(kJobHelpBox + std::clamp(screen.job_cursor, 0, kJobItems - 1));
    ui_draw_text_box(ui, screen.text_boxes[box], kPanelTextColour, 263);
}
