/*
 * Animates menu sprites by the Ui tick: single sprites that pop open, and rows that glide
 * sideways. A pop-in is computed afresh from its timer on each draw, so drawing it leaves the
 * timer unchanged. A slide row instead keeps its current positions, and ui_draw_slide_row moves
 * them, so a second draw in one tick would move a row still on its way twice. ui_slide_row_still
 * makes the same step calculation without moving anything.
 */
#include "ui/widgets/ui_pop_in.h"

#include <algorithm>
#include <cmath>

#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"

namespace {

// The slide's sound: bank 0, cue 44, on the first update after the start.
constexpr std::int32_t kSlideBank = 0;
constexpr std::int32_t kSlideCue = 44;

// How far the row's items move this update, d ticks after its start.
std::int32_t slide_row_step(const SlideRow& row, std::int32_t d, std::int32_t duration,
                            const std::int32_t* targets)
{
    // The whole row shares the first item's step, its remaining distance over the remaining ticks.
    // From 0 to 100 over 8 ticks, the steps at d 1 to 7 are 14, 14, 14, 14, 14, 15, 15, landing
    // exactly. At d equal to the duration the division would be by zero, so the step is 0.
    return d == duration ? 0 : (targets[0] - row.x[0]) / (duration - d);
}

} // namespace

void ui_timer_init(PopTimer& timer, std::int32_t sprite, std::int32_t grow, std::int32_t total)
{
    // Leaves the timer not started; the place and scale are set later by ui_timer_start.
    timer.start = -1;
    timer.sprite = sprite;
    timer.grow = grow;
    timer.total = total;
}

void ui_timer_start(const Ui& ui, PopTimer& timer, bool moving, std::int32_t x0, std::int32_t y0, float sx,
                    float sy)
{
    timer.start = ui.tick;
    timer.moving = moving;
    timer.x0 = x0;
    timer.y0 = y0;
    timer.sx = sx;
    timer.sy = sy;
}

bool ui_draw_pop_in(Ui& ui, const PopTimer& timer, std::int32_t x, std::int32_t y, std::int32_t blend)
{
    std::int32_t t = ui.tick - timer.start;
    const bool running = t < timer.total;
    // Past the end the time is held at total, so the sprite goes on being drawn open and in place
    // while the result is false.
    if (!running)
        t = timer.total;
    const float grow = float(timer.grow);
    const float open = float(timer.total - timer.grow);
    float h = 0.0f;
    float v = 0.0f;
    if (t <= 0) {
    } else if (t < timer.grow) {
        h = float(t) / grow;
        v = 0.05f;
    } else if (t < timer.total) {
        h = 1.0f;
        // The opening is counted from total - grow, which is the end of the stretch when total is
        // twice grow. With 8 and 16, t 12 gives 0.05 + 0.95 * 4 / 8 = 0.525.
        v = 0.05f + 0.95f * float(t - (timer.total - timer.grow)) / open;
    } else {
        h = 1.0f;
        v = 1.0f;
    }
    float px = float(x);
    float py = float(y);
    if (timer.moving) {
        // The sprite waits at x0, y0 during the stretch and travels while it opens: with grow 8
        // and total 16, t 12 is halfway. A timer with no opening time goes straight to its place
        // instead of dividing by zero.
        const float w = open > 0.0f ? std::clamp(float(t - timer.grow) / open, 0.0f, 1.0f) : 1.0f;
        px = std::trunc(float(timer.x0) * (1.0f - w) + float(x) * w);
        py = std::trunc(float(timer.y0) * (1.0f - w) + float(y) * w);
    }
    if (timer.sprite >= 0) {
        SpriteDraw sprite = ui_sprite(ui, timer.sprite);
        sprite.flags |= kSpriteCentred;
        sprite.x = px;
        sprite.y = py;
        sprite.scale_x = h * timer.sx;
        sprite.scale_y = v * timer.sy;
        sprite.blend = blend;
        ui_draw_sprite(ui, sprite);
    }
    return running;
}

void ui_pop_in_curve(PopScale& out, std::int32_t grow, std::int32_t total, std::int32_t t)
{
    if (t <= 0) {
        out = {0.0f, 0.0f};
    } else if (t < grow) {
        // The width overshoots to 1.2 and settles back to 1 as the height opens. With grow 8 and
        // total 16, t 4 gives 0.6 by 0.05 and t 12 gives 1.1 by 0.525.
        out = {1.2f * float(t) / float(grow), 0.05f};
    } else if (t >= total) {
        out = {1.0f, 1.0f};
    } else {
        const float u = float(t - (total - grow)) / float(total - grow);
        out = {1.2f - 0.2f * u, 0.05f + 0.95f * u};
    }
}

void ui_pop_in_vec(PopScale& out, std::int32_t grow, std::int32_t total, std::int32_t t, float sx, float sy)
{
    if (t <= 0) {
        out = {0.0f, 0.0f};
    } else if (t < grow) {
        out = {sx * float(t) / float(grow), sy};
    } else if (t >= total) {
        // Testing total before the last branch keeps total equal to grow from dividing by zero
        // there.
        out = {1.0f, 1.0f};
    } else {
        const float u = float(t - (total - grow)) / float(total - grow);
        // Both scales run from sx, sy to 1; sx 1.2 and sy 0.05 give the same curve as
        // ui_pop_in_curve.
        out = {sx - (sx - 1.0f) * u, sy + (1.0f - sy) * u};
    }
}

void slide_row_init(SlideRow& row, std::int32_t n, const std::int32_t* xs)
{
    row.start = -1;
    const std::int32_t count = std::min(n, SlideRow::kItems);
    // Entries past the row's ten are ignored, and a null xs keeps the positions the row already
    // had.
    for (std::int32_t i = 0; i < count && xs != nullptr; ++i)
        row.x[std::size_t(i)] = xs[i];
}

bool ui_slide_row_still(const Ui& ui, const SlideRow& row, std::int32_t count, std::int32_t duration,
                        const std::int32_t* targets)
{
    if (row.start == -1)
        return true;
    const std::int32_t d = ui.tick - row.start;
    // The first tick counts as moving even if the items are in place; it is the tick on which
    // ui_draw_slide_row plays the cue.
    if (d == 1)
        return false;
    return count <= 0 || targets == nullptr || slide_row_step(row, d, duration, targets) == 0;
}

void ui_draw_slide_row(Ui& ui, SlideRow& row, std::int32_t count, std::int32_t duration, std::int32_t blend,
                       std::int32_t y, const std::int32_t* targets, const std::int32_t* textures)
{
    if (row.start == -1)
        return;
    const std::int32_t d = ui.tick - row.start;
    if (d == 1)
        ui_play_sound(ui, kSlideBank, kSlideCue);
    if (count <= 0 || targets == nullptr)
        return;
    const std::int32_t step = slide_row_step(row, d, duration, targets);
    const std::int32_t n = std::min(count, SlideRow::kItems);
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t& x = row.x[std::size_t(i)];
        // With a shared step, items with a shorter way would run past their targets, so each is
        // stopped at its own below.
        x += step;
        // A standing row leaves items that stopped short where they are, whichever side.
        if (step < 0)
            x = std::max(x, targets[i]);
        else if (step > 0)
            x = std::min(x, targets[i]);
        // Skipped only after the move, so an item without a picture still keeps pace with the row.
        if (textures == nullptr || textures[i] < 0)
            continue;
        ui_draw_texture(ui, textures[i], float(x), float(y), blend, 0xFFFFFFFFu, 1.0f, 0);
    }
}
