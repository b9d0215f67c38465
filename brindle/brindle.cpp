#include "brindle/brindle.h"
#include "brindle/brindle_context.h"

#include <utility>

BrindleHandle::~BrindleHandle()
{
    if (context == nullptr)
        return;
    context->shutdown();
    brindle_destroy(*context);
    delete context;
}

BrindleHandle& BrindleHandle::operator=(BrindleHandle&& other) noexcept
{
    if (this == &other)
        return *this;
    if (context != nullptr) {
        context->shutdown();
        brindle_destroy(*context);
        delete context;
    }
    context = other.context;
    other.context = nullptr;
    return *this;
}

void brindle_create(BrindleHandle* handle)
{
    BrindleHandle fresh;
    fresh.context = new BrindleContext();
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
    // Reverse member order; the object keeps valid, empty members until it is freed.
    context.handlers = {};
    context.notifications = {};
    context.top_level_settings = {};
    context.game_settings_profiles = {};
    context.input_settings_profiles = {};
    context.binds_profiles = {};
    context.input_snapshot = {};
    context.open_gamepads.clear();
    context.input_sources = {};
    context.user_profiles = {};
    context.session = {};
    context.player_views = {};
    context.current_screen = {};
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
