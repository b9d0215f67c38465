/*
 * Fills AiTables from the core pack's tables and ends with the route graph of one stage. The forms
 * of ai.sexp are sorted by their head symbol into fixed arrays, then checked for completeness and
 * for cells that point outside the transition rows, before the weapon, opponent and pilot tables
 * are read. Several lists grow by push_back, so the AiTables passed in has to start empty. A
 * failure returns at once and leaves what was read so far in place.
 */
#include "world_loaders/ai_tables_loader.h"

#include <optional>

#include "packs/pack_sexp_entry.h"
#include "tables/table_fields.h"
#include "tables/table_row_reader.h"
#include "world_loaders/route_graph_loader.h"
#include "world_loaders/weapon_behaviour_rows.h"

namespace {

constexpr std::int32_t kDefaultProfile = 4;
constexpr std::int32_t kLevelOffset = 128;
constexpr std::int32_t kWeightsEnd = -1;

// A form without an id yields -1, which in_range refuses, so such a form is skipped rather than
// written to row 0.
std::int32_t form_id(bsexp::SexpRef form)
{
    return bsexp::sexp_int_by_key(form, "id").value_or(-1);
}

bool in_range(std::int32_t v, std::int32_t count)
{
    return v >= 0 && v < count;
}

// The caller vouches for the size of out: count values are written, value i coming from position i
// under the key.
void read_values(bsexp::SexpRef form, std::string_view key, std::int32_t* out, int count)
{
    for (int i = 0; i < count; ++i) {
        out[i] = table_int_as<std::int32_t>(form, key, static_cast<std::uint32_t>(i));
    }
}

// Tallies the rows accepted from the file, so load_ai_tables can tell a full table from one whose
// arrays still hold their initial values.
struct Counts {
    int profiles = 0;
    int levels = 0;
};

// A form with an unfamiliar head falls through all the branches and is ignored without an error. A
// repeated id overwrites the earlier row.
void read_ai_form(AiTables& t, bsexp::SexpRef form, Counts& counts)
{
    const bsexp::SexpRef head = bsexp::sexp_nth_child(form, 0);
    if (bsexp::sexp_symbol_equals(head, "ai_transition_probs_normal")) {
        const std::int32_t id = form_id(form);
        if (in_range(id, AiTables::kTransitionRows)) {
            read_values(form, "thresholds", t.normal_rows[id], AiTables::kTransitionValues);
        }
    } else if (bsexp::sexp_symbol_equals(head, "ai_transition_probs_alternate")) {
        const std::int32_t id = form_id(form);
        if (in_range(id, AiTables::kTransitionRows)) {
            read_values(form, "thresholds", t.alternate_rows[id], AiTables::kTransitionValues);
        }
    } else if (bsexp::sexp_symbol_equals(head, "ai_selection_profiles")) {
        const std::int32_t id = form_id(form);
        if (in_range(id, AiTables::kProfiles)) {
            read_values(form, "cells", t.selection_profiles[id], AiTables::kProfileCells);
            ++counts.profiles;
        }
    } else if (bsexp::sexp_symbol_equals(head, "ai_stat_bands")) {
        const std::int32_t id = form_id(form);
        if (in_range(id, AiTables::kStatBands)) {
            t.stat_bands[id][0] = bsexp::sexp_int_by_key(form, "boost").value_or(0);
            t.stat_bands[id][1] = bsexp::sexp_int_by_key(form, "jump").value_or(0);
            t.stat_bands[id][2] = bsexp::sexp_int_by_key(form, "dodge").value_or(0);
        }
    } else if (bsexp::sexp_symbol_equals(head, "ai_transition_result_map")) {
        read_values(form, "states", t.result_states, AiTables::kTransitionValues);
    } else if (bsexp::sexp_symbol_equals(head, "ai_level_timing_profiles")) {
        // Kept optional because 0 is a valid level and can't double as the mark for a missing one.
        const std::optional<std::int32_t> level = bsexp::sexp_int_by_key(form, "level");
        if (level && *level >= -kLevelOffset && *level < kLevelOffset) {
            // Levels are signed, so the offset turns them into row numbers: level -128 goes to row
            // 0, level 0 to row 128 and level 127 to row 255.
            read_values(form, "timers", &t.level_timers[(*level + kLevelOffset) * AiTables::kLevelTimers],
                        AiTables::kLevelTimers);
            ++counts.levels;
        }
    } else if (bsexp::sexp_symbol_equals(head, "ai_search_move_weights")) {
        const bsexp::SexpRef list = bsexp::sexp_find_list(form, "weights");
        const std::uint32_t count = bsexp::sexp_node_valid(list) ? bsexp::sexp_child_count(list) : 0;
        // Child 0 is the list's own key, so the values start at 1. A list reading weights 5 3 -1 9
        // stores 5 and 3: the -1 ends it and isn't kept. With no list, count is 0 and nothing is
        // added.
        for (std::uint32_t i = 1; i < count; ++i) {
            const std::int32_t w = parse_table_int(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, i)));
            if (w == kWeightsEnd) {
                break;
            }
            t.search_move_weights.push_back(w);
        }
    }
}

// A profile cell names a transition row; one outside the rows would be read past them.
bool check_profile_cells(const AiTables& t, std::string& error)
{
    for (int p = 0; p < AiTables::kProfiles; ++p) {
        for (int c = 0; c < AiTables::kProfileCells; ++c) {
            if (!in_range(t.selection_profiles[p][c], AiTables::kTransitionRows)) {
                error = "tables/ai.sexp: profile " + std::to_string(p) + " cell " + std::to_string(c) +
                        " names transition row " + std::to_string(t.selection_profiles[p][c]) + ", not 0..41";
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool load_ai_tables(AiTables& t, const PackFile& core, PackLibrary& library, int stage, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(core, "tables/ai.sexp", doc, error)) {
        return false;
    }
    Counts counts;
    const std::uint32_t forms = bsexp::sexp_top_form_count(doc);
    for (std::uint32_t i = 0; i < forms; ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (bsexp::sexp_is_list(form)) {
            read_ai_form(t, form, counts);
        }
    }
    // Fills the row just after those the file supplies; it gets the same fixed timer in all its
    // cells and isn't part of counts.levels.
    for (int k = 0; k < AiTables::kLevelTimers; ++k) {
        t.level_timers[AiTables::kLevelRows * AiTables::kLevelTimers + k] = AiTables::kFixedTimer;
    }
    // The counts must match exactly, so one row too many is refused like one too few. At least one
    // search weight must have been read as well.
    if (counts.profiles != AiTables::kProfiles || counts.levels != AiTables::kLevelRows ||
        t.search_move_weights.empty()) {
        error = "tables/ai.sexp: missing rows (gs_extract --only tables)";
        return false;
    }
    // Comes after the count check, so missing rows are reported as such before the contents of the
    // cells are judged.
    if (!check_profile_cells(t, error)) {
        return false;
    }
    if (!read_weapon_behaviour_rows(t.arm_weapon_rows, core, "arm_weapons.sexp", error) ||
        !read_weapon_behaviour_rows(t.back_weapon_rows, core, "back_weapons.sexp", error)) {
        return false;
    }
    // Rows are appended in the order they are visited, and an absent field takes its default
    // instead of failing the load: profile 4 for ai_profile, 0 for the others.
    const bool opponents =
        for_each_table_row(core, "opponents.sexp", "opponent", error, [&t](bsexp::SexpRef f) {
            BattleOpponentRow row;
            row.pilot = bsexp::sexp_int_by_key(f, "pilot").value_or(0);
            row.loadout = bsexp::sexp_int_by_key(f, "loadout").value_or(0);
            row.ai_profile = bsexp::sexp_int_by_key(f, "ai_profile").value_or(kDefaultProfile);
            row.level = bsexp::sexp_int_by_key(f, "level").value_or(0);
            t.opponents.push_back(row);
        });
    if (!opponents) {
        return false;
    }
    // Keeps only the team of a pilot, at the row's position in the list; -1 marks a row that names
    // no team.
    const bool pilots = for_each_table_row(core, "pilots.sexp", "pilot", error, [&t](bsexp::SexpRef f) {
        t.pilot_teams.push_back(bsexp::sexp_int_by_key(f, "team").value_or(-1));
    });
    if (!pilots) {
        return false;
    }
    // The only step here that uses the stage and the pack library; its result and error text
    // become those of the whole load.
    return load_route_graph(t.route_graph, library, stage, error);
}
