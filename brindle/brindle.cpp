#include "brindle/brindle.h"

#include <utility>

#include "brindle/brindle_context.h"

BrindleHandle::~BrindleHandle()
{
    brindle_shutdown(*this);
    delete context;
}

BrindleHandle& BrindleHandle::operator=(BrindleHandle&& other) noexcept
{
    if (this != &other) {
        brindle_shutdown(*this);
        delete context;
        context = other.context;
        other.context = nullptr;
    }
    return *this;
}

void brindle_create(BrindleHandle& handle)
{
    BrindleHandle fresh;
    fresh.context = new BrindleContext{};
    handle = std::move(fresh);
}

bool brindle_start(BrindleHandle& handle, const BrindleStartConfig& config)
{
    if (handle.context == nullptr)
        brindle_create(handle);
    handle.context->config = config;
    handle.context->window_width = config.window_width;
    handle.context->window_height = config.window_height;
    handle.context->render_width = config.render_width;
    handle.context->render_height = config.render_height;
    handle.context->started = true;
    return true;
}

void brindle_shutdown(BrindleHandle& handle)
{
    if (handle.context != nullptr)
        handle.context->started = false;
}
