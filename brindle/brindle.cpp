/*
 * Creates, moves, releases and exposes the framework object behind the handle. The handle is the
 * sole owner: its destructor and its move assignment both run shutdown, then brindle_destroy, then
 * delete. The remaining functions reach the context through the handle and forward to it.
 */
#include "brindle/api/brindle.h"
#include "brindle/audio/ui_audio.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/debug_ui/imgui_layer.h"
#include "brindle/debug_ui/layout_editor_window.h"
#include "brindle/frame_overlays.h"
#include "brindle/mods/mods_state.h"
#include "brindle/online/async_matchmaking.h"
#include "brindle/pages/text_edit.h"
#include "brindle/video/fullscreen_display_mode_choices.h"
#include "brindle/video/video_state.h"

#include <utility>

// Connects the overlay, debug UI and display mode functions through hooks, so code that holds a
// context can call them through these members.
BrindleContext::BrindleContext()
{
    hooks.draw_frame_overlays = draw_frame_overlays;
    hooks.debug_ui_wants_mouse = imgui_wants_capture_mouse;
    hooks.debug_ui_wants_keyboard = imgui_wants_capture_keyboard;
    hooks.layout_editor_window = ::layout_editor;
    hooks.display_mode_choices = fullscreen_display_mode_choices;
}

BrindleContext::~BrindleContext() = default;

BrindleHandle::~BrindleHandle()
{
    if (context == nullptr)
        return;
    // shutdown comes first because it works on members that brindle_destroy then empties; delete
    // comes last, since both need the object.
    context->shutdown();
    brindle_destroy(*context);
    delete context;
}

BrindleHandle& BrindleHandle::operator=(BrindleHandle&& other) noexcept
{
    // Without this test, a self-move would free the context and then store the dangling pointer.
    if (this == &other)
        return *this;
    if (context != nullptr) {
        context->shutdown();
        brindle_destroy(*context);
        delete context;
    }
    context = other.context;
    // Clearing the source leaves one owner; otherwise both destructors would free the same
    // context.
    other.context = nullptr;
    return *this;
}

void brindle_create(BrindleHandle* handle)
{
    // The new object is completed in a local handle, so the old one stays in place until the move
    // assignment releases it. The local handle is then empty and its destructor does nothing.
    BrindleHandle fresh;
    fresh.context = new BrindleContext();
    init_page_registry(fresh.context->pages);
    *handle = std::move(fresh);
}

BrindleContext& brindle_context(BrindleHandle* handle)
{
    return *handle->context;
}

const BrindleContext& brindle_context_const(const BrindleHandle* handle)
{
    return *handle->context;
}

void brindle_destroy(BrindleContext& context)
{
    // One fixed release order, the parts' members among the others; the object keeps
    // valid, empty members until it is freed.
    context.layout_editor = {};
    // Text input is stopped while page_ui still holds its state; the next line wipes that state.
    stop_page_text_input(context.page_ui);
    context.page_ui = {};
    context.handlers = {};
    destroy_page_registry(context.pages);
    context.ui_layouts = {};
    context.notifications = {};
    context.settings.top_level = {};
    context.settings.game_settings_profiles = {};
    context.settings.input_settings_profiles = {};
    context.settings.binds_profiles = {};
    context.input_devices.snapshot = {};
    context.input_devices.open_gamepads.clear();
    context.input_devices.sources = {};
    context.settings.user_profiles = {};
    context.session = {};
    context.local_players.views = {};
    context.screen_index = {};
    context.screens = {};
    context.current_screen = {};
    // The client is moved out before it is destroyed, so the context already holds null during the
    // call and a second brindle_destroy skips this step.
    if (std::unique_ptr<AsyncMatchmakingClient> client = std::move(context.matchmaking))
        async_matchmaking_destroy(*client);
    context.config.assets_dir = {};
    context.config.tools_dir = {};
    context.config.demo_dir = {};
    context.config.data_dir = {};
    context.config.root_dir = {};
    context.config.app_name = {};
}

bool brindle_start(BrindleHandle* handle, const BrindleStartConfig& config)
{
    return brindle_context(handle).start(config);
}

void brindle_shutdown(BrindleHandle* handle)
{
    brindle_context(handle).shutdown();
}

const BrindleStartConfig& brindle_config(const BrindleHandle* handle)
{
    return brindle_context_const(handle).config;
}
