#pragma once

// The framework's flat interface: every entry takes the handle first and forwards to
// the context.

#include "brindle/brindle_context.h"
#include "brindle/brindle_handle.h"
#include "brindle/brindle_start_config.h"

// Fills the handle with a new framework object holding its defaults; an object the
// handle held before is shut down and freed first. Reads no file, makes no SDL call.
void brindle_create(BrindleHandle* handle);
inline void brindle_create(BrindleHandle& handle)
{
    brindle_create(&handle);
}

// The context the handle holds (no null check: the handle was filled by brindle_create).
BrindleContext& brindle_context(BrindleHandle* handle);
const BrindleContext& brindle_context_const(const BrindleHandle* handle);
inline BrindleContext& brindle_context(BrindleHandle& handle)
{
    return brindle_context(&handle);
}

// Destroys the context's members in reverse order; the object itself stays allocated.
// The UI sounds are left to shutdown.
void brindle_destroy(BrindleContext& context);

// Starts the framework (BrindleContext::start); true.
bool brindle_start(BrindleHandle* handle, const BrindleStartConfig& config);
inline bool brindle_start(BrindleHandle& handle, const BrindleStartConfig& config)
{
    return brindle_start(&handle, config);
}
// BrindleContext::shutdown; safe to run again.
void brindle_shutdown(BrindleHandle* handle);
inline void brindle_shutdown(BrindleHandle& handle)
{
    brindle_shutdown(&handle);
}
const BrindleStartConfig& brindle_config(const BrindleHandle* handle);
