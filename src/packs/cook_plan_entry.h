#pragma once

#include <cstdint>
#include <vector>

#include "packs/cook_plan.h"
#include "packs/pack_entry_reader.h"

// The core pack's kind-9 entry: the serialised cook plan.
void read_cook_plan(PackEntryReader& reader, CookPlan& plan);
std::vector<std::uint8_t> write_cook_plan(const CookPlan& plan);

// Plan hash stored in a pack's header: for "core" the hash of the whole serialised plan,
// for any other pack the hash of its own PackPlan.
std::uint64_t pack_plan_hash(const CookPlan& plan, const PackPlan& pack);
