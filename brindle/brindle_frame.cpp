/*
 * Handles what happens frame by frame: time, notifications, matchmaking and SDL events. Events go
 * to the debug UI first, and typing and wheel input reach the pages only when it does not claim
 * them. The frame cap is worked out from the settings on each call, so a changed setting counts at
 * once.
 */
#include <SDL3/SDL_events.h>

#include <charconv>
#include <cmath>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/notifications.h"
#include "brindle/debug_ui/imgui_layer.h"
#include "brindle/layouts/layout_runtime.h"
#include "brindle/online/online_session.h"
#include "brindle/pages/text_edit.h"

std::int32_t BrindleContext::frame_cap() const
{
    const SettingValue* value = settings.top_level.find("brindle.video.frame_cap");
    if (value == nullptr)
        return 0;
    // Wide enough to hold values beyond 32 bits, so the range test at the end can see them before
    // narrowing.
    std::int64_t cap = 0;
    if (value->kind() == SettingValueKind::Int) {
        cap = std::get<std::int32_t>(value->value);
    } else if (value->kind() == SettingValueKind::Float) {
        const float f = std::get<float>(value->value);
        // Written as a negated "less than" so that NaN fails as well. The bound is 2^31; the cast
        // below is then always defined and drops the fraction, so 59.9 gives 59.
        if (!(std::fabs(f) < 2147483648.0f))
            return 0;
        cap = static_cast<std::int64_t>(f);
    } else if (value->kind() == SettingValueKind::String) {
        const std::string& text = std::get<std::string>(value->value);
        // from_chars reads leading digits and ignores what follows: "144hz" gives 144. Empty text,
        // a leading space or a plus sign is an error and gives 0.
        if (std::from_chars(text.data(), text.data() + text.size(), cap).ec != std::errc())
            return 0;
    } else {
        return 0;
    }
    // A negative or too large cap becomes 0, the same answer as for a missing setting.
    return cap < 0 || cap > INT32_MAX ? 0 : static_cast<std::int32_t>(cap);
}

std::int32_t brindle_fps(const BrindleHandle* handle)
{
    return brindle_context_const(handle).fps;
}

std::int32_t brindle_frame_cap(const BrindleHandle* handle)
{
    return brindle_context_const(handle).frame_cap();
}

void brindle_update(BrindleHandle* handle, float dt)
{
    BrindleContext& context = brindle_context(handle);
    context.frame_dt = dt;
    // Run time never goes backwards: a negative or NaN step is left out here, though frame_dt and
    // the notifications still receive it.
    if (dt >= 0.0f)
        context.run_time += dt;
    update_notifications(context, dt);
    poll_matchmaking(context);
}

void brindle_notify(BrindleHandle* handle, const std::string& text, std::int32_t kind)
{
    if (text.empty())
        return;
    // A kind outside 1 to 4 is shown as kind 0 rather than dropped: 7 becomes 0, 3 stays 3.
    brindle_context(handle).push_notification(text, kind >= 1 && kind <= 4 ? kind : 0);
}

void brindle_handle_event(BrindleHandle* handle, const SDL_Event* event)
{
    BrindleContext& context = brindle_context(handle);
    imgui_layer_process_event(*event);
    switch (event->type) {
    case SDL_EVENT_QUIT:
        context.running = false;
        break;
    case SDL_EVENT_TEXT_INPUT:
        if (!imgui_wants_capture_keyboard() && !imgui_wants_text_input())
            page_text_input(context, event->text.text);
        break;
    case SDL_EVENT_KEY_DOWN:
        if (event->key.key == SDLK_BACKSPACE && !imgui_wants_capture_keyboard())
            page_text_backspace(context, (event->key.mod & SDL_KMOD_CTRL) != 0);
        break;
    case SDL_EVENT_MOUSE_WHEEL:
        if (!imgui_wants_capture_mouse())
            context.add_wheel(event->wheel.y);
        break;
    case SDL_EVENT_GAMEPAD_ADDED:
        context.on_gamepad_added(static_cast<std::int32_t>(event->gdevice.which));
        break;
    case SDL_EVENT_GAMEPAD_REMOVED:
        context.on_gamepad_removed(static_cast<std::int32_t>(event->gdevice.which));
        break;
    default:
        break;
    }
}
