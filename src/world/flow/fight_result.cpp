/*
 * Turns the state of a fighter at the end of a fight into a result with prize and repair costs,
 * and later books that result in the pilot's records. world_record_result fills the result in the
 * battle state, money_after_costs works out the change of money from it, and add_fight_earnings
 * must come last because it clears it. Sums are formed in 64 bits and then limited, so large
 * prices or records do not wrap.
 */
#include "world/flow/fight_result.h"

#include <algorithm>

#include "world/data/battle_roster.h"
#include "world/fighter/fighter_queries.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kBody = 0;
constexpr std::int32_t kLeg = 1;
constexpr std::int32_t kArmWeapon = 2;
constexpr std::int32_t kBackWeapon = 3;
constexpr std::int32_t kNoPart = -1;
constexpr float kRepairBase = 0.2f;  // share of the untuned price
constexpr float kRepairTune = 0.01f; // share of the price at the part's tune

// The repair estimate of parts whose untuned and tuned prices sum to these.
std::int32_t repair_price(std::int32_t untuned, std::int32_t tuned)
{
    // An untuned price of 1000 and a tuned one of 2000 give 200 + 20 = 220; the cast drops a
    // remaining fraction.
    return static_cast<std::int32_t>(kRepairBase * static_cast<float>(untuned) +
                                     kRepairTune * static_cast<float>(tuned));
}

std::int32_t part_repair(const BattleRoster& roster, std::int32_t kind, const BattleSlotEntry::Part& part)
{
    if (part.id == kNoPart) {
        return 0;
    }
    return repair_price(roster_part_price(roster, kind, part.id, 0),
                        roster_part_price(roster, kind, part.id, part.tune));
}

std::int32_t prize_of(std::int32_t score, bool halved, std::int8_t money_won)
{
    // A negative score is halved like a positive one: read as unsigned it would turn
    // into the largest prize.
    std::int32_t prize = halved ? score / 2 : score;
    if (prize > 0) {
        // A rule value of 0 or less counts as a factor of 1, so it cannot wipe out the prize. A
        // halved score of 5001 with factor 3 gives 2500 * 3 = 7500. Negative prizes are not
        // multiplied.
        const std::int64_t factor = money_won > 0 ? money_won : 1;
        prize = static_cast<std::int32_t>(std::min<std::int64_t>(prize * factor, StoryProgress::kMoneyMax));
    }
    return prize;
}

std::int32_t add_capped(std::int32_t value, std::int64_t amount, std::int32_t cap)
{
    // The amount is 64 bits wide, so the sum is formed without wrapping and then held within 0 and
    // the cap.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value + amount, 0, cap));
}

} // namespace

void world_record_result(World& world, int fighter)
{
    if (world.battle_state.active == 0 || world.battle_phase != 0 || world.roster == nullptr || fighter < 0 ||
        fighter >= World::kFighters) {
        return;
    }
    const FighterSlot& f = world.fighters[fighter];
    const BattleRoster& roster = *world.roster;
    const BattleSlotEntry* entry = battle_slot_entry_view(world, fighter);
    FightResult& r = world.battle_state.result;

    r.ko_count = static_cast<std::uint32_t>(f.combat.ko_count);
    // Written afresh on each call, so a later call replaces the figures; half_prize is read here
    // and left as it was.
    r.length = world.battle_state.ticks;
    r.money = world.story.money;
    r.prize = prize_of(f.combat.score, r.half_prize != 0, world.story.rules.money_won);

    const bool down = f.combat.durability <= 0;
    r.standing = down ? 0 : 1;
    r.body_repair = 0;
    // Body and legs are billed together, and just for a fighter that went down; one still standing
    // pays for broken weapons alone.
    if (down && entry != nullptr) {
        const std::int32_t untuned = roster_part_price(roster, kBody, entry->body.id, 0) +
                                     roster_part_price(roster, kLeg, entry->leg.id, 0);
        const std::int32_t tuned = roster_part_price(roster, kBody, entry->body.id, entry->body.tune) +
                                   roster_part_price(roster, kLeg, entry->leg.id, entry->leg.tune);
        r.body_repair = repair_price(untuned, tuned);
    }

    r.broken_weapons = 0;
    std::int64_t total = r.body_repair;
    for (int i = 0; i < 4; ++i) {
        r.weapon_repairs[i] = 0;
        const bool broken = f.combat.broken[i] != 0;
        // A standing fighter pays for weapons whose mark is exactly 1. One that is down pays for
        // its four weapon places, yet a place counts as broken only when its mark is set.
        if (f.combat.broken[i] == 1 || down) {
            if (entry != nullptr) {
                r.weapon_repairs[i] =
                    part_repair(roster, i < 2 ? kArmWeapon : kBackWeapon, entry->weapons[i]);
            }
            if (broken) {
                r.broken_weapons += 1;
            }
        }
        total += r.weapon_repairs[i];
    }
    r.total_repair = static_cast<std::int32_t>(total);
}

std::int32_t money_after_costs(const FightResult& result, const StoryProgress& story)
{
    const std::int64_t n = std::int64_t{result.prize} - result.body_repair - result.weapon_repairs[0] -
                           result.weapon_repairs[1] - result.weapon_repairs[2] - result.weapon_repairs[3];
    // The loss stops at what the story holds: with 300 in hand, a prize of 100 and repairs of 600
    // give -500, which becomes -300.
    if (n < 0 && -n > story.money) {
        return -story.money;
    }
    return static_cast<std::int32_t>(n);
}

void add_fight_earnings(FightResult& result, PilotProfile& profile, StoryProgress& story, std::int32_t amount)
{
    amount = std::max(amount, 0);
    const std::int32_t money_max = StoryProgress::kMoneyMax;
    profile.total_earned = add_capped(profile.total_earned, amount, money_max);
    // Just holds the story's money to its limit; the amount is not added to it here.
    story.money = std::min(story.money, StoryProgress::kMoneyMax);
    profile.best_payout = std::max(profile.best_payout, amount);

    profile.battles = add_capped(profile.battles, 1, PilotProfile::kFightCountMax);
    if (result.standing != 0) {
        profile.wins = add_capped(profile.wins, 1, PilotProfile::kFightCountMax);
    }

    const std::int64_t t = result.length;
    const auto held =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(t, 0, PilotProfile::kFightLengthMax));
    // Compares the real length but stores the limited one, so an overlong fight is recorded as the
    // maximum.
    if (t > std::int64_t{profile.longest_battle}) {
        profile.longest_battle = held;
    }
    if (t < std::int64_t{profile.shortest_battle}) {
        profile.shortest_battle = held;
    }

    profile.weapons_destroyed =
        add_capped(profile.weapons_destroyed, result.broken_weapons, PilotProfile::kBrokenWeaponsMax);
    // Clears the half-prize byte as well. A second call would book another battle with a length of
    // 0, so call this once per fight.
    result = FightResult{};
}
