/*
 * Supplies the shared arithmetic, random draws and control-word edits behind the pilot's
 * decisions, working on the fighter, AI state and world reached through the context. Random
 * results go through ai_rand, which advances the world's shared random state, so the number and
 * order of draws shape what later callers get. Vector helpers build on ai_length, which saturates
 * instead of wrapping.
 */
#include "world/ai/ai_helpers.h"

#include <limits>

#include "world/data/battle_data.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/rand_draws.h"

namespace {

constexpr std::int32_t kDemoPhase = 1;
constexpr std::int32_t kDemoLevel = 99;
constexpr std::int64_t kStretchBase = 327670;
constexpr std::int64_t kRadiansFactor = fixed::kAngleToRadians16;
constexpr std::int64_t kRadiansShift = std::int64_t{1} << 40;

} // namespace

std::int32_t ai_level(const AiPilotContext& c)
{
    return c.world.battle_phase == kDemoPhase ? kDemoLevel : c.ai.level;
}

std::int32_t ai_rand(const AiPilotContext& c)
{
    return rand_table_next(world_rand_table(c.world), c.world.random);
}

// An n of zero or less passes without a draw. The drawn comparison includes equality: with p = 1
// and n = 4, a draw of 16383 scales to 1 and passes, while 16384 scales to 2 and fails.
bool ai_chance(const AiPilotContext& c, std::int16_t p, std::int16_t n)
{
    if ((p > 0 ? p : 0) >= n) {
        return true;
    }
    if (p <= 0) {
        return false;
    }
    const std::int64_t r = ai_rand(c);
    return p >= ((std::int64_t{n} * r) >> 15);
}

std::int32_t ai_stretch(const AiPilotContext& c, std::int32_t a, std::int32_t b)
{
    const std::int64_t r = ai_rand(c);
    const std::int64_t mag = a < 0 ? -std::int64_t{a} : std::int64_t{a};
    // Example: a = 100, b = 5 and a draw of 16384 give 100 * (81920 + 327670) / 327670 = 125.
    const std::int64_t v = mag * (std::int64_t{b} * r + kStretchBase) / kStretchBase;
    return static_cast<std::int32_t>(a < 0 ? -v : v);
}

std::int32_t ai_weighted_pick(const AiPilotContext& c)
{
    const std::vector<std::int32_t>& w = c.tables.search_move_weights;
    std::uint32_t sum = 0;
    for (const std::int32_t v : w) {
        sum += static_cast<std::uint32_t>(v);
    }
    // The draw comes before the empty check, so an empty table still uses up one random value.
    const std::int64_t r = ai_rand(c);
    const std::int32_t pick =
        static_cast<std::int32_t>((std::int64_t{static_cast<std::int32_t>(sum)} * r) >> 15);
    if (w.empty() || pick <= w[0]) {
        return 0;
    }
    std::int32_t running = 0;
    // Walks the running total to the first entry that reaches the pick. Weights 10, 20, 30 and a
    // draw of 16384 give a pick of 30, which index 1 reaches.
    for (std::size_t i = 0; i < w.size(); ++i) {
        running = fixed::wrap_add(running, w[i]);
        if (running >= pick) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

void ai_press(const AiPilotContext& c, std::uint32_t bits)
{
    c.fighter.buttons |= bits;
}

void ai_release(const AiPilotContext& c, std::uint32_t bits)
{
    c.fighter.buttons &= ~bits;
}

bool ai_has_target(const AiPilotContext& c)
{
    return c.ai.target >= 0;
}

bool ai_in_air(const AiPilotContext& c)
{
    return c.fighter.move_state == kAiMoveJump || c.fighter.move_state == kAiMoveFall;
}

const HudState::View* ai_view(const AiPilotContext& c, std::int32_t fighter)
{
    if (fighter < 0 || fighter >= World::kFighters) {
        return nullptr;
    }
    return &c.hud.views[fighter];
}

void ai_clear_wants(const AiPilotContext& c)
{
    c.ai.want_forward = 0;
    c.ai.want_turn = 0;
    c.ai.want_aim = 0;
    c.ai.want_side = 0;
}

std::int32_t ai_radians(std::uint32_t angle)
{
    return fixed::div_round(std::int64_t{static_cast<std::int32_t>(angle)} * kRadiansFactor, kRadiansShift);
}

std::int32_t ai_length(std::int64_t x, std::int64_t y, std::int64_t z)
{
    // Squares of 64-bit inputs need 128 bits; three of them still fit unsigned. Capping the sum
    // loses nothing, as its root already exceeds the 32-bit limit.
    const unsigned __int128 sq = static_cast<unsigned __int128>(static_cast<__int128>(x) * x) +
                                 static_cast<unsigned __int128>(static_cast<__int128>(y) * y) +
                                 static_cast<unsigned __int128>(static_cast<__int128>(z) * z);
    const std::uint64_t capped = sq > std::numeric_limits<std::uint64_t>::max()
                                     ? std::numeric_limits<std::uint64_t>::max()
                                     : static_cast<std::uint64_t>(sq);
    const std::uint64_t len = fixed::isqrt(capped);
    return len > 0x7fffffffu ? 0x7fffffff : static_cast<std::int32_t>(len);
}

fixed::Vec3 ai_unit_vector(std::int64_t x, std::int64_t y, std::int64_t z, std::int32_t length)
{
    const std::int32_t len = ai_length(x, y, z);
    // A zero vector has no direction and would divide by zero, so it stays zero.
    if (len == 0) {
        return {};
    }
    return {fixed::div_round(x * length, len), fixed::div_round(y * length, len),
            fixed::div_round(z * length, len)};
}

std::int32_t ai_dot(const fixed::Vec3& a, const fixed::Vec3& b)
{
    // The products are summed before the single rounding, which keeps the error below that of
    // rounding each one.
    return fixed::round16_sat(std::int64_t{a.x} * b.x + std::int64_t{a.y} * b.y + std::int64_t{a.z} * b.z);
}

fixed::Vec3 ai_position(const FighterSlot& f)
{
    return {f.position[0], f.position[1], f.position[2]};
}
