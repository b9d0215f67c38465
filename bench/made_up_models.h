#pragma once

// Made-up model sets, motion sets, model viewer layout and pack files for the benchmarks
// of the stand, the hangar and the trophies: one copy of their packs' contents.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "packs/cook_plan.h"
#include "packs/cooked_model_set.h"
#include "packs/motion_set.h"
#include "packs/pack_builder.h"
#include "packs/pack_entry_writer.h"
#include "ui/layouts/layout_file.h"
#include "ui/layouts/layout_table.h"

namespace qt_bench {

// A payload's bytes as its encoder writes them.
template <typename Payload>
std::vector<std::uint8_t> made_up_payload(void (*encode)(PackEntryWriter&, const Payload&),
                                          const Payload& value)
{
    PackEntryWriter writer;
    encode(writer, value);
    return std::move(writer.bytes);
}

// A model set of `objects` objects of `vertices` vertices each (a grid 40 wide, one
// object a layer), one section and one node an object.
CookedModelSet made_up_model_set(std::int32_t id, int objects, int vertices);
// A motion set of one empty clip.
MotionSet made_up_motion_set(std::int32_t id);
// A value table of count copies of value.
LayoutTable made_up_values(const std::string& name, std::size_t count, double value = 1.0);
// The model viewer layout at its full sizes, all ones.
LayoutFile made_up_viewer_layout();
// Writes pack k of the plan into dir; a failure ends the benchmark.
void made_up_pack_write(const PackBuilder& pack, const CookPlan& plan, std::size_t k, const std::string& dir,
                        const std::string& data);

} // namespace qt_bench
