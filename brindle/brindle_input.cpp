/*
 * Answers questions about a player's input by combining three things: the binds profile, the input
 * state and the shaping of raw values. Both queries start with player_and_binds, which refreshes
 * the players, so even asking can change the context. A missing player or profile reads as no
 * input, not as an error.
 */
#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/input/sample_input_state.h"
#include "brindle/input/shape_axis.h"

namespace {

// The player's local record and binds profile, or null for either when missing.
std::pair<const LocalPlayer*, const BindsProfile*> player_and_binds(BrindleContext& context,
                                                                    std::int32_t player)
{
    // The players are brought in line first; while the host owns the inputs that hands
    // out no source.
    context.refresh_players();
    // Looked up after the refresh, as the pointer and the profile id must come from the updated
    // players.
    const LocalPlayer* local = context.local_player(player);
    if (local == nullptr)
        return {nullptr, nullptr};
    return {local, context.find_binds_profile(local->binds_profile_id)};
}

} // namespace

bool brindle_player_axis_past(BrindleHandle* handle, std::int32_t player, std::int32_t axis, float threshold)
{
    BrindleContext& context = brindle_context(handle);
    const auto [local, binds] = player_and_binds(context, player);
    if (local == nullptr || binds == nullptr)
        return false;
    for (const Axis1dBind& bind : binds->binds_for_axis_1d(axis)) {
        for (const InputSource& source : local->inputs) {
            const float value = context.input_axis(bind.code, source.kind, source.device_id);
            // One bind on one source is enough, and a value equal to the threshold counts. The
            // shaped value keeps its sign in the test: with threshold 0.5, a shaped 0.5 passes and
            // -0.8 does not.
            if (shape_axis(value, bind.scale, bind.dead_zone) >= threshold)
                return true;
        }
    }
    return false;
}

std::pair<float, float> brindle_player_stick(BrindleHandle* handle, std::int32_t player, std::int32_t axis)
{
    BrindleContext& context = brindle_context(handle);
    const auto [local, binds] = player_and_binds(context, player);
    std::pair<float, float> best{0.0f, 0.0f};
    if (local == nullptr || binds == nullptr)
        return best;
    float best_square = 0.0f;
    for (const Axis2dBind& bind : binds->binds_for_axis_2d(axis)) {
        const auto [vx, vy] = context.input_stick(bind.code);
        const float x = shape_axis(vx, bind.scale_x, bind.dead_zone);
        const float y = shape_axis(vy, bind.scale_y, bind.dead_zone);
        // Compares squared lengths, which order the same as lengths and need no root. A shaped
        // (0.6, 0.8) gives 1.0 and beats (0.9, 0.0) with 0.81. The strict test keeps the earlier
        // bind on a tie and leaves (0, 0) when no bind is deflected. The winner's x and y are
        // taken together, never mixed from two binds.
        if (x * x + y * y > best_square) {
            best = {x, y};
            best_square = x * x + y * y;
        }
    }
    return best;
}

void brindle_sample_input(BrindleHandle* handle)
{
    sample_input_state(brindle_context(handle));
}

void brindle_refresh_input_sources(BrindleHandle* handle)
{
    brindle_context(handle).refresh_input_sources();
}
