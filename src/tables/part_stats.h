#pragma once

#include <cstdint>
#include <span>

#include "tables/part_catalogue.h"
#include "tables/resolved_build.h"
#include "world/game_state/garage_build.h"
#include "world/game_state/owned_part.h"

// Stats of one owned part at its tune level. Each gives 0 when the part has no row,
// its kind is not one the stat serves, or the catalogue has no row for it.
float part_weight(const PartCatalogue& catalogue, const OwnedPart& part);
float leg_capacity(const PartCatalogue& catalogue, const OwnedPart& part);
float part_durability(const PartCatalogue& catalogue, const OwnedPart& part);
int32_t body_sockets(const PartCatalogue& catalogue, const OwnedPart& part);
float leg_speed(const PartCatalogue& catalogue, const OwnedPart& part);
float leg_jump(const PartCatalogue& catalogue, const OwnedPart& part);
float weapon_resource(const PartCatalogue& catalogue, const OwnedPart& part);
int32_t weapon_shots(const PartCatalogue& catalogue, const OwnedPart& part);
int32_t weapon_recharge_frames(const PartCatalogue& catalogue, const OwnedPart& part);
// The damage_min limit is applied by the caller.
int32_t weapon_damage(const PartCatalogue& catalogue, const OwnedPart& part);
int32_t option_sockets(const PartCatalogue& catalogue, const OwnedPart& part);
int32_t option_camo_frames(const PartCatalogue& catalogue, const OwnedPart& part);
int32_t option_camo_recharge(const PartCatalogue& catalogue, const OwnedPart& part);
float option_laser_reduction(const PartCatalogue& catalogue, const OwnedPart& part);

// Price in units of 10 New Yen: the price curve for kinds 0..4, the plain price of an
// option, colour or sticker; 0 for a missing row or another kind.
float part_price(const PartCatalogue& catalogue, int kind, int row, int tune);

// Build totals.
float build_weight(const PartCatalogue& catalogue, const ResolvedBuild& build);
int32_t build_durability(const PartCatalogue& catalogue, const ResolvedBuild& build);
float garage_build_weight(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                          const GarageBuild& build);
float garage_build_durability(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                              const GarageBuild& build);
float build_leg_capacity(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                         const GarageBuild& build);
int32_t build_body_sockets(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                           const GarageBuild& build);
int32_t build_option_sockets(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                             const GarageBuild& build);
int32_t build_camo_frames(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                          const GarageBuild& build);
int32_t build_camo_recharge(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                            const GarageBuild& build);
float build_laser_reduction(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                            const GarageBuild& build);

// The least durability a body of a class counts with.
float body_class_min_durability(int body_class);
float leg_min_durability();
