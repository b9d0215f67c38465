/*
 * Walks a comma-separated list before each step and adds the damage that is due to the victim's
 * tally, where the coming step finds it.
 */
#include "battle/run/dev/dev_hurt_injection.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "world/fixed/int_ops.h"
#include "world/world.h"

void hurt_injection_apply(World& world, const char* list)
{
    if (list == nullptr || !world.battle_data)
        return;
    for (const char* entry = list; *entry != '\0';) {
        long long step = -1;
        int slot = -1;
        int damage = 0;
        // An entry names the count the coming step will reach: at step_count 99, "100:2:50" adds
        // 50 to slot 2's tally under attacker 0. An entry with fewer than three numbers or a slot
        // out of range is passed over.
        if (std::sscanf(entry, "%lld:%d:%d", &step, &slot, &damage) == 3 && step == world.step_count + 1 &&
            slot >= 0 && slot < World::kFighters) {
            FighterSlot& victim = world.fighters[slot];
            // The simulation ignores damage a fighter books against itself.
            const int attacker = slot == 0 ? 1 : 0;
            std::int32_t& tally = victim.combat.damage_tally[attacker];
            tally = fixed::wrap_add(tally, damage);
            std::printf("hurt step %lld slot %d damage %d controller %d phase %d\n", step, slot, damage,
                        victim.seat, world.battle_phase);
        }
        // The search starts from the entry's beginning whether or not it parsed, so a bad entry
        // does not hide the ones after it. A trailing comma leaves an empty rest, which ends the
        // loop.
        const char* comma = std::strchr(entry, ',');
        if (comma == nullptr)
            break;
        entry = comma + 1;
    }
}

void dev_hurt_injection(World& world)
{
    // A copy: a later change of the environment is not seen.
    static const std::optional<std::string> kList = []() -> std::optional<std::string> {
        const char* text = std::getenv(kHurtVariable);
        if (text == nullptr)
            return std::nullopt;
        return std::string(text);
    }();
    if (kList)
        hurt_injection_apply(world, kList->c_str());
}
