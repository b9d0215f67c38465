/*
 * Decides when the ending's frame copy, fades and afterimage run, and how its switch-off window
 * changes shape. Timings come from the stage's shot table through ee_shot, which gives null for an
 * unloaded ending or an event out of range; the seconds functions turn that null into 0, meaning
 * no effect. ending_event_update finds transitions by comparing the current event, phase and time
 * with those the previous call stored in EndingScreen. switch_off_window keeps no state and
 * interpolates in a fixed key table.
 */
#include "frontend/fight/ending_effects.h"

#include <array>
#include <cmath>

#include "frontend/fight/ending_screen.h"
#include "world/data/scene_ending.h"
#include "world/fixed/fixed_point.h"

namespace {

constexpr float kEeCopyWindow = 4.0f; // seconds left in which the frame copy runs

bool ee_ending_event(std::int32_t event)
{
    return event >= SceneEnding::kFirstState && event <= SceneEnding::kLastState;
}

const SceneEnding::Shot* ee_shot(const SceneEnding& ending, std::int32_t event)
{
    if (ending.loaded == 0 || !ee_ending_event(event))
        return nullptr;
    return &ending.shots[event - SceneEnding::kFirstState];
}

struct EeKey {
    float width;
    float height;
    float brightness;
    std::int32_t time;
};
// Times must rise, because switch_off_window takes the first key later than its argument and
// blends from the key before it.
constexpr std::array<EeKey, 7> kEeKeys = {{
    {0.25f, 1.0f, 1.0f, 2},
    {0.25f, 1.0f, 1.0f, 3},
    {1.0f, 1.0f, 1.0f, 4},
    {1.0f, 0.05f, 1.0f, 6},
    {1.0f, 0.05f, 1.0f, 7},
    {1.0f, 1.0f, 1.0f, 8},
    {0.0f, 0.0f, 0.0f, 11},
}};

} // namespace

float ending_fade_in_seconds(const SceneEnding& ending, std::int32_t event)
{
    const SceneEnding::Shot* shot = ee_shot(ending, event);
    return shot != nullptr ? fixed::to_float(shot->fade_in) : 0.0f;
}

float ending_fade_out_seconds(const SceneEnding& ending, std::int32_t event)
{
    const SceneEnding::Shot* shot = ee_shot(ending, event);
    return shot != nullptr ? fixed::to_float(shot->fade_out_at) : 0.0f;
}

float ending_flash_seconds(const SceneEnding& ending, std::int32_t event)
{
    const SceneEnding::Shot* shot = ee_shot(ending, event);
    return shot != nullptr ? fixed::to_float(shot->capture) : 0.0f;
}

EndingEffects ending_event_update(EndingScreen& screen, const SceneEnding& ending, const EndingEvent& now,
                                  std::int32_t tick)
{
    EndingEffects out;
    if (!ee_ending_event(now.number))
        return out;
    const std::int32_t e = now.number;
    const bool same_event = e == screen.previous_event;
    // The afterimage starts when an event with a flash time gives way to another, so the length
    // comes from the event just left.
    if (!same_event && ee_ending_event(screen.previous_event)) {
        const float flash = ending_flash_seconds(ending, screen.previous_event);
        if (flash > 0.0f) {
            screen.flash_start = tick;
            // The fraction is dropped before doubling: a flash of 3.5 gives 6 ticks.
            screen.flash_length = 2 * std::int32_t(std::trunc(flash));
        }
    }
    out.frame_copy = ending_flash_seconds(ending, e) > 0.0f && now.phase > 0 && now.time <= kEeCopyWindow;
    if (screen.flash_length > 0) {
        const std::int64_t elapsed = std::int64_t(tick) - screen.flash_start;
        if (elapsed < screen.flash_length) {
            out.afterimage = true;
            // With a length of 4 the alpha runs 0.75, 0.5, 0.25, 0 on successive ticks.
            out.alpha = float(screen.flash_length - elapsed - 1) / float(screen.flash_length);
        } else {
            // Clearing the length makes the release be reported once per afterimage.
            screen.flash_length = 0;
            out.release = true;
        }
    }
    if (now.phase == 1) {
        const float fade_in = ending_fade_in_seconds(ending, e);
        if ((screen.previous_phase != 1 || !same_event) && fade_in > 0.0f)
            out.fade_in = fade_in;
        const float f = ending_fade_out_seconds(ending, e);
        // True just on the update where the time left crosses f, so the fade-out is asked for
        // once; it needs a previous time from the same event.
        if (same_event && f != 0.0f && now.time <= f && screen.previous_time > f)
            out.fade_out = now.time;
    }
    screen.previous_event = e;
    screen.previous_phase = now.phase;
    screen.previous_time = now.time;
    return out;
}

SwitchOffWindow switch_off_window(std::int32_t a)
{
    const EeKey* to = nullptr;
    if (a >= kEeKeys[0].time) {
        for (const EeKey& key : kEeKeys) {
            if (key.time > a) {
                to = &key;
                break;
            }
        }
    }
    if (to == nullptr || to == kEeKeys.data()) {
        // Before the second key's time the window holds key 0; past the last one it is closed.
        const EeKey& key = a < kEeKeys[0].time ? kEeKeys.front() : kEeKeys.back();
        return {key.width, key.height, key.brightness};
    }
    // For a = 5 the keys are those at 4 and 6, so f is 0.5 and the height is halfway from 1 to
    // 0.05, which is 0.525.
    const EeKey& from = *(to - 1);
    const float f = float(a - from.time) / float(to->time - from.time);
    return {from.width + (to->width - from.width) * f, from.height + (to->height - from.height) * f,
            from.brightness + (to->brightness - from.brightness) * f};
}
