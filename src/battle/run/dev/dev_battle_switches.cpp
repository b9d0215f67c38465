#include "battle/run/dev/dev_battle_switches.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "world/world.h"

SwitchPair parse_switch_pair(const char* text)
{
    SwitchPair pair;
    if (text == nullptr)
        return pair;
    int first = -1;
    int second = -1;
    if (std::sscanf(text, "%d:%d", &first, &second) == 2) {
        pair.read = true;
        pair.first = first;
        pair.second = second;
    }
    return pair;
}

void vs_ko_apply(World& world, const SwitchPair& step_and_slot)
{
    if (!step_and_slot.read || std::int64_t(step_and_slot.first) != world.step_count)
        return;
    const std::int32_t slot = step_and_slot.second;
    if (slot >= 0 && slot < World::kFighters)
        world.fighters[slot].combat.durability = 0;
}

void dev_vs_ko(World& world)
{
    static const SwitchPair kSwitch = parse_switch_pair(std::getenv(kVsKoVariable));
    vs_ko_apply(world, kSwitch);
}

bool dev_no_hud_fx()
{
    // For the frame benchmarks and their tests only: the fight's cost without the HUD and the
    // effects. The World never reads either, so the steps stay the same.
    static const bool kSwitch = [] {
        const char* value = std::getenv(kDevNoHudFxVariable);
        return value != nullptr && value[0] != '\0' && std::string_view(value) != "0";
    }();
    return kSwitch;
}

const SwitchPair& dev_battle_loop()
{
    static const SwitchPair kSwitch = parse_switch_pair(std::getenv(kDevBattleLoopVariable));
    return kSwitch;
}
