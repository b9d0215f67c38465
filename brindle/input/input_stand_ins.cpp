// Stand-ins for the input code's operations that the local players call: device
// detection, the held-button test and the default binds profile. They go when the
// input code that owns them lands.

#include <unordered_set>

#include "brindle/brindle_context.h"
#include "brindle/input/binds_profile_store.h"
#include "brindle/settings/profile_id.h"

namespace {

struct BindsIdTag {};

} // namespace

BindsProfile make_default_binds_profile()
{
    BindsProfile profile;
    profile.id = draw_profile_id(profile_id_generator<BindsIdTag>(), {});
    profile.name = "DefaultBinds";
    return profile;
}

bool BrindleContext::detect_input_sources()
{
    detected_sources = {{kInputSourceKeyboard, 0}, {kInputSourceMouse, 0}};
    return true;
}

bool BrindleContext::input_down(std::int32_t, std::int32_t, std::int32_t) const
{
    return false;
}
