/*
 * Reads the leg-class data of the fighters from one S-expression file in the core pack.
 * load_fighter_assets walks the top-level forms and picks a reader by the form's head symbol; the
 * readers write straight into data.leg_classes, indexed by the class number each row carries.
 * Forms may come in any order, and a repeated row overwrites the values of the earlier one. On a
 * false return data and leg_motions can already hold part of the file.
 */
#include "world_loaders/fighter_assets.h"

#include "packs/pack_sexp_entry.h"
#include "tables/table_fields.h"
#include "world/data/battle_data.h"

namespace {

constexpr std::int32_t kMaxLegRadius = 0x20000; // 2.0

// A missing node or a list where a number is expected reads as 0 instead of failing the load.
std::int32_t node_int(bsexp::SexpRef node)
{
    if (!bsexp::sexp_node_valid(node) || bsexp::sexp_is_list(node)) {
        return 0;
    }
    return parse_table_int(bsexp::sexp_node_text(node));
}

// Same rule as node_int, with the text read as 16.16 fixed point: 1.5 becomes 0x18000.
std::int32_t node_fixed(bsexp::SexpRef node)
{
    if (!bsexp::sexp_node_valid(node) || bsexp::sexp_is_list(node)) {
        return 0;
    }
    return parse_table_fixed(bsexp::sexp_node_text(node));
}

// The leg class a row names, or -1 when it is outside 0..20.
int row_class(bsexp::SexpRef row, std::uint32_t child)
{
    // The unsigned cast lets one comparison reject both ends: -3 turns into a huge value and fails
    // like 21 does. A missing class number reads as 0 through node_int, so such a row lands on
    // class 0.
    const std::uint32_t c = static_cast<std::uint32_t>(node_int(bsexp::sexp_nth_child(row, child)));
    return c < static_cast<std::uint32_t>(LegClassRecord::kClasses) ? static_cast<int>(c) : -1;
}

// Visits the rows of a form. Counting starts at 1 because child 0 is the head symbol, and children
// that are not lists are passed over.
template <typename Visit>
void for_each_list_child(bsexp::SexpRef form, Visit&& visit)
{
    const std::uint32_t n = bsexp::sexp_child_count(form);
    for (std::uint32_t i = 1; i < n; ++i) {
        const bsexp::SexpRef row = bsexp::sexp_nth_child(form, i);
        if (bsexp::sexp_is_list(row)) {
            visit(row);
        }
    }
}

void read_timing(BattleData& data, bsexp::SexpRef form)
{
    for_each_list_child(form, [&](bsexp::SexpRef row) {
        // Timing and attachment rows carry their class at child 1, radius and root-motion rows at
        // child 0.
        const int cls = row_class(row, 1);
        if (cls < 0) {
            return;
        }
        for (int s = 0; s < LegClassRecord::kMotionSlots; ++s) {
            // Slot s is child s + 2, behind the class number. A slot that is absent or no list
            // still stores a default MotionTimingRow, so a row sets every slot of its class.
            const bsexp::SexpRef slot = bsexp::sexp_nth_child(row, static_cast<std::uint32_t>(s + 2));
            MotionTimingRow t;
            if (bsexp::sexp_is_list(slot)) {
                t.enabled = node_int(bsexp::sexp_nth_child(slot, 0));
                t.phase_a = node_fixed(bsexp::sexp_nth_child(slot, 1));
                t.phase_b = node_fixed(bsexp::sexp_nth_child(slot, 2));
                t.phase_end = node_fixed(bsexp::sexp_nth_child(slot, 3));
            }
            data.leg_classes[cls].timing[s] = t;
        }
    });
}

void read_radius(BattleData& data, bsexp::SexpRef form)
{
    for_each_list_child(form, [&](bsexp::SexpRef row) {
        const int cls = row_class(row, 0);
        if (cls < 0) {
            return;
        }
        // NaN reads 0 and infinities saturate, so the clamp covers them too.
        const std::int32_t r = node_fixed(bsexp::sexp_nth_child(row, 2));
        // The limits are 0 and 2.0: a radius of -0.5 is stored as 0 and one of 3.0 (0x30000) as
        // 0x20000.
        data.leg_classes[cls].radius = r < 0 ? 0 : r > kMaxLegRadius ? kMaxLegRadius : r;
    });
}

void read_root_motion(BattleData& data, bsexp::SexpRef form)
{
    for_each_list_child(form, [&](bsexp::SexpRef row) {
        const int cls = row_class(row, 0);
        if (cls < 0) {
            return;
        }
        data.leg_classes[cls].root_walk = node_fixed(bsexp::sexp_nth_child(row, 1));
        data.leg_classes[cls].root_run = node_fixed(bsexp::sexp_nth_child(row, 2));
    });
}

void read_attachments(BattleData& data, bsexp::SexpRef form)
{
    for_each_list_child(form, [&](bsexp::SexpRef row) {
        const int cls = row_class(row, 1);
        if (cls < 0) {
            return;
        }
        const std::uint32_t n = bsexp::sexp_child_count(row);
        // Attachments begin at child 3, so child 5 fills index 2. Entries beyond kAttachments are
        // ignored, and indices the row doesn't reach keep what they held.
        for (std::uint32_t i = 3; i < n && i - 3 < LegClassRecord::kAttachments; ++i) {
            const bsexp::SexpRef entry = bsexp::sexp_nth_child(row, i);
            BattleLegAttachment a;
            for (std::uint32_t k = 0; k < 3; ++k) {
                // An entry is laid out as three values for a, the selector at 3, then three values
                // for b at 4 to 6.
                a.a[k] = node_fixed(bsexp::sexp_nth_child(entry, k));
                a.b[k] = node_fixed(bsexp::sexp_nth_child(entry, k + 4));
            }
            a.selector = node_int(bsexp::sexp_nth_child(entry, 3));
            data.leg_classes[cls].attachments[i - 3] = a;
        }
    });
}

} // namespace

bool load_fighter_assets(BattleData& data, const PackFile& core, std::vector<std::int32_t>& leg_motions,
                         std::string& error)
{
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(core, "tables/fighter_assets.sexp", doc, error)) {
        return false;
    }
    // These record that the form was there, not that it had usable rows.
    bool has_radius = false;
    bool has_root_motion = false;
    const std::uint32_t count = bsexp::sexp_top_form_count(doc);
    for (std::uint32_t i = 0; i < count; ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form)) {
            continue;
        }
        const bsexp::SexpRef head = bsexp::sexp_nth_child(form, 0);
        if (bsexp::sexp_symbol_equals(head, "leg-motions")) {
            const std::uint32_t n = bsexp::sexp_child_count(form);
            for (std::uint32_t k = 1; k < n; ++k) {
                // Ids are appended without a check of their value, so a bad one still takes its
                // place and those after it don't shift.
                leg_motions.push_back(node_int(bsexp::sexp_nth_child(form, k)));
            }
        } else if (bsexp::sexp_symbol_equals(head, "motion-timing")) {
            read_timing(data, form);
        } else if (bsexp::sexp_symbol_equals(head, "leg-radius")) {
            has_radius = true;
            read_radius(data, form);
        } else if (bsexp::sexp_symbol_equals(head, "leg-root-motion")) {
            has_root_motion = true;
            read_root_motion(data, form);
        } else if (bsexp::sexp_symbol_equals(head, "leg-attachments")) {
            read_attachments(data, form);
        }
    }
    // Motion timing and attachments may be missing without failing the load. The size test counts
    // whatever leg_motions held on entry, so it proves a full set only when the caller passes an
    // empty vector.
    if (!has_radius || !has_root_motion ||
        leg_motions.size() < static_cast<std::size_t>(LegClassRecord::kClasses)) {
        error =
            "tables/fighter_assets.sexp has no leg-radius or leg-root-motion: run gs_extract --only fighters";
        return false;
    }
    return true;
}
