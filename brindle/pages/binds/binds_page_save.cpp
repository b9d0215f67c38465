/*
 * Turns a profile write into something the user sees: a failed write sends its error text to the
 * SDL log, raises one fixed message on screen and returns false to the caller.
 */
#include "brindle/pages/binds/binds_page_save.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include <SDL3/SDL_log.h>

#include "brindle/api/binds_profile.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/notifications.h"

namespace {

constexpr std::int32_t kBindsSaveFailureKind = 3;

} // namespace

void report_binds_save_failure(BrindleContext& ctx, const std::string& error)
{
    // The text goes in as an argument to "%s", so a percent sign in it prints as it is.
    SDL_Log("[input] %s", error.c_str());
    ctx.push_notification("Could not save binds profile", kBindsSaveFailureKind);
}

bool save_binds_profile_reported(BrindleContext& ctx, const BindsProfile& profile, const char* done_text)
{
    std::string error;
    if (!profile.save_binds_profile(ctx.binds_folder(), error)) {
        report_binds_save_failure(ctx, error);
        return false;
    }
    if (done_text != nullptr)
        push_notification_default(ctx, done_text);
    return true;
}
