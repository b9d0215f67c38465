#pragma once

#include <cstdint>
#include <span>

#include "tables/part_catalogue.h"
#include "tables/resolved_build.h"
#include "world/game_state/garages.h"

// The garages' status as the hangar, the garage and the versus screens show it, and the
// small operations on the owned parts that many screens share. A part reference counts
// only when it is an owned-part slot 0..254; anything else is none.

inline constexpr std::int32_t kGarageEmpty = 0x02;
inline constexpr std::int32_t kGarageComplete = 0x04;
inline constexpr std::int32_t kGarageSelected = 0x08;
inline constexpr std::int32_t kGarageIncomplete = 0x10;
inline constexpr std::int32_t kGarageReady = 0x20;
inline constexpr std::int32_t kGarageNoWeapon = 0x40;
inline constexpr std::int32_t kGarageOverweight = 0x80;
// garage_mark_if_owned's codes besides the status bits.
inline constexpr std::int32_t kGarageOutOfRange = 0;
inline constexpr std::int32_t kGarageNotOwned = 1;

// Garage n is 0..9 and owned.
bool garage_owned(const Garages& garages, std::int32_t n);
// The status bits of garage n (0..9).
std::int32_t garage_status_mark(const PartCatalogue& catalogue, const Garages& garages, std::int32_t n);
// 0 for a garage above 9, 1 for one not owned, else its status bits.
std::int32_t garage_mark_if_owned(const PartCatalogue& catalogue, const Garages& garages, std::int32_t n);
// The first free owned-part slot, -1 when all are in use.
std::int32_t stock_free_slot(std::span<const OwnedPart> slots);
// Copies the nine codes of a machine or chip name.
void name_codes_copy(std::span<std::int16_t, 9> destination, std::span<const std::int16_t, 9> source);
// Stores a ready machine into garage n, each part into the first free slot; the chip's
// slot, or -1. Earlier parts of the garage and its unlocked bit are left alone.
std::int32_t garage_put_machine(Garages& garages, const ResolvedBuild& machine, std::int32_t n);
// The class of a build 0..7: the body's, else the first known one of leg and weapons.
std::int32_t garage_build_class(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                                const GarageBuild& build);
// Garage n's body, leg and chip are present and held by it.
bool garage_core_held(const Garages& garages, std::int32_t n);
// Frees damaged owned parts, drops owned garages' references to free or bad slots, and
// clears a selection that names no complete owned garage.
void garages_repair(Garages& garages);
