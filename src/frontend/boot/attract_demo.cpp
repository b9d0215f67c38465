/*
 * Runs a show fight behind a blinking sprite until time runs out or a button or click ends it. The
 * update is a step machine kept in the screen's head: ask for the fight, wait for it, fade in,
 * show, then fade out on a timeout. Both ways out set the exit index and rest at step 5, which
 * does nothing more. Leaving moves the area on through a layout table, so successive demos can
 * differ.
 */
#include "frontend/boot/attract_demo.h"

#include <variant>

#include "frontend/fight/ask_for_fight.h"
#include "frontend/front_end.h"
#include "ui/layouts/ui_layout.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "world/fixed/rand_draws.h"
#include "world/world.h"

namespace {

constexpr const char* kAttractLayout = "attract";
constexpr const char* kTournamentTable = "attract_demo_tournaments";
constexpr const char* kNextAreaTable = "attract_next_areas";
constexpr std::size_t kAttractTournaments = 6;
constexpr std::size_t kAttractAreas = 8;
constexpr std::int32_t kFirstUnfoughtArea = 6;
constexpr std::int32_t kDemoMusic = 5;
constexpr std::int32_t kPressStart = 3729;
constexpr float kPressStartX = 225.0f;
constexpr float kPressStartY = 336.0f;
constexpr std::int32_t kPressStartLayer = 264;
constexpr std::uint16_t kAttractDirectionBits = 0x0F;
constexpr std::int32_t kAttractFadeOver = 0;
constexpr std::int32_t kAttractFadeCovered = 2;
constexpr std::int32_t kTimedOutExit = 0;
constexpr std::int32_t kPressedExit = 1;

// Half the cadence as whole updates, the fraction dropped: a cadence of 25 gives 12.
float attract_half_second(const Ui& ui)
{
    return float(std::int32_t(float(ui.cadence) * 0.5f));
}

// The table's own numbers: a table of another length is not used.
const std::vector<double>* exact_numbers(Ui& ui, const char* table, std::size_t count)
{
    const LayoutTable* found = ui_find_table(ui, kAttractLayout, table);
    return found != nullptr && found->values.size() == count ? &found->values : nullptr;
}

std::int32_t demo_tournament_of(FrontEnd& front_end, Ui& ui)
{
    std::int32_t r = 0;
    // The draw comes before the table check, so the world's random state advances even when the
    // table is unusable. Without a world, r stays 0 and picks the first entry.
    if (front_end.world != nullptr)
        r = rand_table_next(world_rand_table(*front_end.world), front_end.world->random);
    const std::vector<double>* tournaments = exact_numbers(ui, kTournamentTable, kAttractTournaments);
    // The remainder takes the sign of the draw: 13 gives 1, -7 gives -1 and is refused, but -6
    // gives 0 and is used.
    const std::int32_t at = r % std::int32_t(kAttractTournaments);
    // A negative draw would index before the table: no tournament then.
    if (tournaments == nullptr || at < 0)
        return -1;
    return std::int32_t((*tournaments)[std::size_t(at)]);
}

} // namespace

void attract_demo_enter(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}

void attract_demo_update(FrontEnd& front_end, Ui& ui)
{
    std::int32_t& step = screen_head(front_end.screen).step;
    switch (step) {
    case 0:
        front_end.attract_timer = 60 * ui.cadence;
        if (front_end.vs.area >= kFirstUnfoughtArea && front_end.vs.area < std::int32_t(kAttractAreas))
            front_end.vs.area = 0;
        front_end.demo_tournament = demo_tournament_of(front_end, ui);
        ask_for_fight(front_end, FightKind::kShow);
        front_end.fight_request.demo_tournament = front_end.demo_tournament;
        step = 1;
        break;
    case 1:
        // A request that is gone without a live fight also moves on, so the screen can't wait here
        // forever.
        if (front_end.fight.live || front_end.fight_request.kind == FightKind::kNone) {
            ui_play_music(ui, kDemoMusic, false);
            ui_fade_second_half(ui, attract_half_second(ui));
            step = 2;
        }
        break;
    case 2:
        if (ui.fade_phase == kAttractFadeOver)
            step = 3;
        break;
    case 3: {
        SpriteDraw sprite = ui_sprite(ui, kPressStart);
        sprite.x = kPressStartX;
        sprite.y = kPressStartY;
        sprite.flags |= kSpriteBlink;
        sprite.blend = kPressStartLayer;
        ui_draw_sprite(ui, sprite);
        // Counted in this step alone, so waiting for the fight and fading in take nothing from the
        // time.
        front_end.attract_timer -= 1;
        if (front_end.attract_timer <= 0) {
            ui_begin_fade(ui, 0, attract_half_second(ui));
            // Directions fill the low four bits, at most 15, so a value above that means some
            // other button is down. A press on the update that ends the timer loses to the
            // timeout.
            step = 4;
        } else if (ui.pads[0].pressed > kAttractDirectionBits || ui.pointer.clicked ||
                   ui.pointer.right_clicked) {
            ui_begin_fade(ui, 0, 0.0f);
            front_end.exit_index = kPressedExit;
            step = 5;
        }
        break;
    }
    case 4:
        if (ui.fade_phase == kAttractFadeCovered) {
            ui_stop_music(ui);
            front_end.exit_index = kTimedOutExit;
            step = 5;
        }
        break;
    default:
        break;
    }
}

void attract_demo_leave(FrontEnd& front_end, Ui& ui)
{
    const std::vector<double>* next = exact_numbers(ui, kNextAreaTable, kAttractAreas);
    if (next != nullptr && front_end.vs.area >= 0 && front_end.vs.area < std::int32_t(kAttractAreas))
        front_end.vs.area = std::int32_t((*next)[std::size_t(front_end.vs.area)]);
    front_end.fight_ended = true;
    front_end.demo_tournament = -1;
    // The pressed exit skips step 4, so its music is stopped here.
    ui_stop_music(ui);
}
