/*
 * Holds the fixed list of extraction families and answers lookups by row and by name. The order of
 * the rows is the run order, and a row's index is its number in the lookups, so moving a row
 * changes what that number means. The label and name lookups share one bounds check; the whole
 * table goes out as a view of static storage.
 */
#include "setup/first_run/family_table.h"

#include <array>

#include "extract/families.h"

namespace {

// The weights add up to 998: the bases follow the running sum, so the bar still ends at 1000.
constexpr std::array<ExtractFamily, 17> kFamilyRows = {{
    {"textures", "Pictures", extract::extract_textures, 820, 1304},
    {"systemdata", "Pictures", extract::extract_systemdata, 2, 0},
    {"models", "Models", extract::extract_models, 3, 226},
    {"stages", "Stages", extract::extract_stages, 2, 0},
    {"stage-props", "Stages", extract::extract_stage_props, 1, 0},
    {"fighters", "Machines", extract::extract_fighters, 1, 0},
    {"skeletons", "Machines", extract::extract_skeletons, 1, 0},
    {"motion", "Animation", extract::extract_motion, 3, 124},
    {"tables", "Game tables", extract::extract_tables, 1, 0},
    {"effects", "Effects", extract::extract_effects, 1, 0},
    {"audio", "Sound and music", extract::extract_audio, 74, 0},
    {"text", "Text", extract::extract_text, 5, 0},
    {"scripts", "Story scripts", extract::extract_scripts, 1, 0},
    {"collision", "Stages", extract::extract_collision, 1, 4},
    {"nav", "Stages", extract::extract_nav, 1, 159},
    {"ui", "Menus", extract::extract_ui, 80, 0},
    {"scenes", "Scenes", extract::extract_scenes, 1, 0},
}};

const ExtractFamily* family_row(std::int32_t row)
{
    // The cast folds both bounds into one test: -1, the progress record's value before a run,
    // becomes 4294967295 and fails; 16 is the last row and 17 fails.
    return static_cast<std::uint32_t>(row) < kFamilyRows.size() ? &kFamilyRows[static_cast<std::size_t>(row)]
                                                                : nullptr;
}

} // namespace

std::span<const ExtractFamily> family_table()
{
    return kFamilyRows;
}

std::int32_t family_count()
{
    return static_cast<std::int32_t>(kFamilyRows.size());
}

const char* family_label(std::int32_t row)
{
    const ExtractFamily* family = family_row(row);
    return family != nullptr ? family->label : "";
}

const char* family_name(std::int32_t row)
{
    const ExtractFamily* family = family_row(row);
    return family != nullptr ? family->name : "";
}

bool family_known(std::string_view name)
{
    for (const ExtractFamily& family : kFamilyRows) {
        // Compares the whole text, case included: "nav" is known, "Nav" is not.
        if (name == family.name) {
            return true;
        }
    }
    return false;
}
