/*
 * Draws a wheel of item sprites turning about a shared hub, and maps the pointer back onto it.
 * Drawing and hit testing use the same place, pivot and angle step, so a change to one of these
 * constants moves both together. ui_pointer_step turns a click or mouse wheel movement into a new
 * selection, using ui_pointer_on_wheel for the click.
 */
#include "ui/widgets/ui_dial.h"

#include <cmath>
#include <numbers>

#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"

namespace {

constexpr std::int32_t kDialSprites = 8;
constexpr float kDialX = 262.0f;
constexpr float kDialY = 139.0f;
constexpr float kDialPivotX = 159.5f;
constexpr float kDialPivotY = 80.5f;
constexpr std::int32_t kDialBlend = 3;
// An eighth of a full turn, so the eight sprites close the circle.
constexpr float kDialStep = std::numbers::pi_v<float> / 4.0f;
constexpr float kDialTurnSteps = 8.0f;
// Pointers below the wheel belong to the rest of the screen.
constexpr float kDialLowestY = 304.0f;

// How many positions the wheel turns from base to target; one across the ends of the list.
std::int32_t dial_turn(std::int32_t n, std::int32_t base, std::int32_t target)
{
    if (n == 1)
        return 1;
    // Crossing the ends of the list turns one position instead of running back through it: with
    // five items, going from 4 to 0 gives -1 rather than 4.
    if (base == n - 1 && target == 0)
        return -1;
    if (base == 0 && target == n - 1)
        return 1;
    return base - target;
}

} // namespace

void ui_draw_dial(Ui& ui, std::span<const std::int32_t> items, std::int32_t base, std::int32_t target,
                  std::int32_t t)
{
    if (items.empty())
        return;
    const std::int64_t n = std::int64_t(items.size());
    const std::int32_t d = dial_turn(std::int32_t(n), base, target);
    for (std::int32_t k = 0; k < kDialSprites; ++k) {
        const std::int64_t i = std::int64_t(base) - 1 + k;
        // Only base 0 with k 0 gives a negative index, which stands for the last item. Lists
        // shorter than eight repeat: three items from base 0 show 2, 0, 1, 2, 0, 1, 2, 0.
        const std::int64_t item = i < 0 ? n - 1 : i % n;
        SpriteDraw sprite = ui_sprite(ui, items[std::size_t(item)]);
        sprite.x = kDialX;
        sprite.y = kDialY;
        sprite.pivot_x = kDialPivotX;
        sprite.pivot_y = kDialPivotY;
        // At t 0 sprite k 1 sits at angle 0. With d -1 and t 8, sprite k 2 has come round to angle
        // 0, which is the item after base.
        sprite.angle = float(k - 1) * kDialStep + float(d) * kDialStep * float(t) / kDialTurnSteps;
        sprite.blend = kDialBlend;
        ui_draw_sprite(ui, sprite);
    }
}

std::int32_t ui_pointer_on_wheel(const Ui& ui, std::int32_t texture)
{
    const PointerState& pointer = ui.pointer;
    if (!pointer.present || pointer.y > kDialLowestY)
        return kNoWheelPosition;
    const SpriteRect r = ui_sprite_rect(ui, texture, false, kDialX, kDialY);
    const float cx = (r.x0 + r.x1) / 2.0f;
    const float cy = (r.y0 + r.y1) / 2.0f;
    const float hx = cx + kDialPivotX;
    const float hy = cy + kDialPivotY;
    const float vx = pointer.x - hx;
    const float vy = pointer.y - hy;
    constexpr float pi = std::numbers::pi_v<float>;
    // The angle between the pointer and the front sprite, both seen from the hub; the wrap below
    // brings it within half a turn either way.
    float delta = std::atan2(vy, vx) - std::atan2(cy - hy, cx - hx);
    if (delta > pi)
        delta -= 2.0f * pi;
    else if (delta < -pi)
        delta += 2.0f * pi;
    // Rounds to the nearest position: 50 degrees past the front is 50 / 45 = 1.11, so position 1.
    const float s = std::round(delta / kDialStep);
    // Turned back by s positions, the pointer must fall on the front sprite.
    const float back = -s * kDialStep;
    const float qx = hx + vx * std::cos(back) - vy * std::sin(back);
    const float qy = hy + vx * std::sin(back) + vy * std::cos(back);
    if (r.x0 <= qx && qx < r.x1 && r.y0 <= qy && qy < r.y1)
        return std::int32_t(s);
    return kNoWheelPosition;
}

std::int32_t ui_pointer_step(Ui& ui, std::int32_t& sel, std::int32_t n, std::int32_t texture)
{
    std::int32_t step = 0;
    if (ui.pointer.clicked) {
        const std::int32_t s = ui_pointer_on_wheel(ui, texture);
        // A click on the front sprite or off the wheel gives no step and falls through to the
        // mouse wheel.
        if (s != kNoWheelPosition && s != 0)
            step = s > 0 ? 1 : -1;
    }
    if (step == 0) {
        if (ui.pointer.wheel > 0)
            step = -1;
        else if (ui.pointer.wheel < 0)
            step = 1;
        else
            return 0;
    }
    if (n <= 1)
        return 0;
    // Adding n before the second remainder keeps the result from going negative: entry 0 stepped
    // by -1 in a list of five gives (-1 + 5) % 5 = 4.
    sel = std::int32_t(((std::int64_t(sel) + step) % n + n) % n);
    ui.pointer.clicked = false;
    ui.pulse_base = ui.tick;
    return step;
}
