#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tables/resolved_build.h"

struct BattleSchedule;
struct Garages;
struct PartCatalogue;
struct StoryProgress;

// The parts shop's ready-made machines on sale today, and whether a garage can take one.

struct UsedMachine {
    ResolvedBuild build;
    std::int32_t price = 0;
};

inline constexpr std::size_t kUsedMachinesShown = 6;

// The day row's machine stock in order: rows that are negative or past the catalogue's
// machines are skipped, at most six are taken, and before the first-ranker tournament is
// won only machines whose body has a row of class byte 2 or less. Each is priced at its
// parts' total through the shop divisor (read as a signed byte), never halved; the stock's
// tune is not used.
std::vector<UsedMachine> used_machines_on_offer(const PartCatalogue& catalogue,
                                                const BattleSchedule& schedule, const StoryProgress& story);

// The parts of a machine that take an owned-part slot: body, leg, chip, weapons and
// options that are present (colour and sticker take none).
std::int32_t used_machine_part_count(const ResolvedBuild& machine);

// Garage 0..9 is owned and empty and the free owned-part slots hold every part.
bool garage_can_take_machine(const PartCatalogue& catalogue, const Garages& garages,
                             const ResolvedBuild& machine, std::int32_t garage);

// The answer to buying a machine: a box to show, or the garage choice on the lowest
// garage that can take it.
struct UsedMachineBuy {
    std::int32_t box = -1;    // 14, 15 or 16; -1 when the garage choice opens
    std::int32_t garage = -1; // the garage choice's first garage
};
inline constexpr std::int32_t kUsedBoxNoGarage = 14;
inline constexpr std::int32_t kUsedBoxNoRoom = 15;
inline constexpr std::int32_t kUsedBoxNoMoney = 16;
UsedMachineBuy used_machine_buy(const PartCatalogue& catalogue, const Garages& garages, std::int64_t money,
                                const UsedMachine& machine);
