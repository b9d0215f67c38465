#include "world/weapons/camouflage.h"

namespace {

constexpr std::int32_t kNoDevice = 11;
constexpr std::int32_t kDefaultLockHit = 25;

} // namespace

void camo_init(FighterCamo& camo, std::int32_t frames, std::int16_t recharge)
{
    camo.camo_state = frames <= 0 ? kNoDevice : 0;
    camo.camo_timer = 0;
    camo.camo_time_left = 0;
    camo.camo_cooldown = 0;
    camo.camo_capacity = static_cast<std::int32_t>(static_cast<std::uint32_t>(frames) << 16);
    camo.camo_recharge = static_cast<std::int32_t>(static_cast<std::uint32_t>(recharge) << 16);
    camo.beginner = 0;
    camo.camo_auto_delay = 0;
    camo.camo_lock_hit = kDefaultLockHit;
}
