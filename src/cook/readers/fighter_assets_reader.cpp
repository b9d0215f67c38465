/*
 * Fills a FighterTable from two s-expression files. The graphs are read first because that step
 * also yields the id map that the second file's graph lists are translated through. Each top-level
 * form of the second file is then dispatched on its head word: a table of member pointers handles
 * the plain integer lists, and an if-chain handles forms whose rows become records. The integer
 * lists are assigned whole, while the row forms append, so a repeated form replaces in the first
 * group and accumulates in the second. A form with an unknown head is skipped without an error.
 */
#include "cook/readers/fighter_assets_reader.h"

#include <utility>
#include <vector>

#include "cook/readers/cook_numbers.h"
#include "cook/readers/sv_graph_reader.h"
#include "cook/readers/weapon_block_reader.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"

using bsexp::SexpRef;

namespace {

using IdList = std::vector<std::int32_t>;

// Each element of a form after its head word.
template <typename Visit>
void for_each_element(SexpRef form, Visit visit)
{
    // Child 0 is the head word, so a form holding nothing else visits nothing.
    for (SexpRef element = bsexp::sexp_nth_child(form, 1); bsexp::sexp_node_valid(element);
         element = bsexp::sexp_next_sibling(element)) {
        visit(element);
    }
}

// Each element after the head word that is a list.
template <typename Visit>
void for_each_row(SexpRef form, Visit visit)
{
    // Loose atoms between the rows are passed over, so a visitor may index into its row as a list.
    for_each_element(form, [&](SexpRef element) {
        if (bsexp::sexp_is_list(element)) {
            visit(element);
        }
    });
}

// Each element gives one entry, so a number's position in the form is its position in the list.
IdList number_list(SexpRef form)
{
    IdList out;
    for_each_element(form, [&](SexpRef element) { out.push_back(cook_int(element)); });
    return out;
}

// An id missing from the map becomes -1 instead of being dropped, which keeps later entries in
// their positions: with ids holding 40 -> 0, the elements 40 99 give {0, -1}.
IdList graph_references(SexpRef form, const SvGraphIdMap& ids)
{
    IdList out;
    for_each_element(form, [&](SexpRef element) {
        const auto found = ids.find(cook_uint(element));
        out.push_back(found == ids.end() ? -1 : found->second);
    });
    return out;
}

// Builds a list from (index value) rows in whatever order they come: (2 7) (0 5) gives {5, -1, 7}.
// Indices no row names hold -1, and a repeated index keeps the last value.
IdList indexed_pairs(SexpRef form)
{
    IdList out;
    for_each_row(form, [&](SexpRef row) {
        const std::int32_t index = cook_int(bsexp::sexp_nth_child(row, 0));
        // The limit itself is allowed, so the list tops out at 4097 entries. The negative test has
        // to come before the casts below, where -1 would turn into a huge size.
        if (index < 0 || index > kFighterPairIndexLimit) {
            return;
        }
        // Grows and never shrinks, since a row with a smaller index may follow one with a larger.
        if (out.size() < static_cast<std::size_t>(index) + 1) {
            out.resize(static_cast<std::size_t>(index) + 1, -1);
        }
        out[static_cast<std::size_t>(index)] = cook_int(bsexp::sexp_nth_child(row, 1));
    });
    return out;
}

// (leg N c0 c1 ...): the numbers after N; the row's position is its index.
void paint_rows(SexpRef form, std::vector<IdList>& out)
{
    for_each_row(form, [&](SexpRef row) {
        // The entry is added before its numbers are read, so a row without any still takes its
        // position. A first row (leg 5 10 11) gives out[0] = {10, 11}; the 5 is not stored or
        // checked.
        IdList& paints = out.emplace_back();
        for (SexpRef value = bsexp::sexp_nth_child(row, 2); bsexp::sexp_node_valid(value);
             value = bsexp::sexp_next_sibling(value)) {
            paints.push_back(cook_int(value));
        }
    });
}

// (row body leg (weapons a b c d) colour sticker name)
void build_rows(SexpRef form, std::vector<FighterBuild>& out)
{
    for_each_row(form, [&](SexpRef row) {
        FighterBuild build;
        build.body = cook_int(bsexp::sexp_nth_child(row, 1));
        build.leg = cook_int(bsexp::sexp_nth_child(row, 2));
        const SexpRef weapons = bsexp::sexp_nth_child(row, 3);
        // Child 0 of the inner list is its own head word, hence w + 1.
        for (std::uint32_t w = 0; w < 4; ++w) {
            build.weapons[w] = cook_int(bsexp::sexp_nth_child(weapons, w + 1));
        }
        build.colour = cook_int(bsexp::sexp_nth_child(row, 4));
        build.sticker = cook_int(bsexp::sexp_nth_child(row, 5));
        // Copied into a string because the parsed document is local to read_fighter_assets, while
        // the table outlives it.
        build.name = std::string(bsexp::sexp_node_text(bsexp::sexp_nth_child(row, 6)));
        out.push_back(std::move(build));
    });
}

// (leg n asset a1 ... a14): the first three numbers of the fourteenth attachment.
void attachment_rows(SexpRef form, std::vector<LegAttachment>& out)
{
    // Counted as a child index: the head, n and asset are children 0 to 2, so a1 is child 3 and
    // a14 is child 16.
    constexpr std::uint32_t kLastAttachment = 16;
    for_each_row(form, [&](SexpRef row) {
        // Child 16 exists from 17 children on. A shorter row is dropped without a placeholder, so
        // entries do not line up with rows once one has been skipped.
        if (bsexp::sexp_child_count(row) <= kLastAttachment) {
            return;
        }
        const SexpRef attachment = bsexp::sexp_nth_child(row, kLastAttachment);
        LegAttachment entry{};
        for (std::uint32_t i = 0; i < 3; ++i) {
            entry.point[i] = cook_float(bsexp::sexp_nth_child(attachment, i));
        }
        out.push_back(entry);
    });
}

// (asset (x y z node) ...)
void muzzle_rows(SexpRef form, std::vector<WeaponMuzzle>& out)
{
    for_each_row(form, [&](SexpRef row) {
        WeaponMuzzle muzzle;
        muzzle.asset = cook_int(bsexp::sexp_nth_child(row, 0));
        // Everything after the asset number is a point, and a row with no points still adds an
        // entry with an empty list.
        for (SexpRef p = bsexp::sexp_nth_child(row, 1); bsexp::sexp_node_valid(p);
             p = bsexp::sexp_next_sibling(p)) {
            FighterPoint point;
            for (std::uint32_t i = 0; i < 3; ++i) {
                point.point[i] = cook_float(bsexp::sexp_nth_child(p, i));
            }
            point.node = cook_int(bsexp::sexp_nth_child(p, 3));
            muzzle.points.push_back(point);
        }
        out.push_back(std::move(muzzle));
    });
}

void block_lists(SexpRef form, std::vector<WeaponBlock>& out)
{
    for_each_row(form, [&](SexpRef row) {
        // Tested before emplace_back, so a row with another head leaves no blank entry behind.
        if (bsexp::sexp_symbol_equals(bsexp::sexp_first_child(row), "block")) {
            read_weapon_block(row, out.emplace_back());
        }
    });
}

// How the elements of a list form become integers: as written, through the graph id map, or as
// index and value pairs.
enum class ListReader { numbers, graph_references, indexed_pairs };

// Ties a head word to the table member it fills, so a new integer list needs one more row in
// kListForms and no new branch.
struct ListForm {
    std::string_view head;
    IdList FighterTable::*member;
    ListReader reader;
};

// The forms whose later occurrence replaces an earlier one.
constexpr ListForm kListForms[] = {
    {"body-models", &FighterTable::body_models, ListReader::numbers},
    {"body-sticker-models", &FighterTable::body_sticker_models, ListReader::numbers},
    {"leg-models", &FighterTable::leg_models, ListReader::numbers},
    {"arm-a-models", &FighterTable::arm_a_models, ListReader::numbers},
    {"arm-b-models", &FighterTable::arm_b_models, ListReader::numbers},
    {"back-a-models", &FighterTable::back_a_models, ListReader::numbers},
    {"back-b-models", &FighterTable::back_b_models, ListReader::numbers},
    {"leg-motions", &FighterTable::leg_motions, ListReader::numbers},
    {"body-motions", &FighterTable::body_motions, ListReader::numbers},
    {"arm-a-motions", &FighterTable::arm_a_motions, ListReader::numbers},
    {"arm-b-motions", &FighterTable::arm_b_motions, ListReader::numbers},
    {"arm-motion-class", &FighterTable::arm_motion_class, ListReader::numbers},
    {"leg-graphs", &FighterTable::leg_graphs, ListReader::graph_references},
    {"arm-a-graphs", &FighterTable::arm_a_graphs, ListReader::graph_references},
    {"arm-b-graphs", &FighterTable::arm_b_graphs, ListReader::graph_references},
    {"body-classes", &FighterTable::body_classes, ListReader::indexed_pairs},
    {"leg-classes", &FighterTable::leg_classes, ListReader::indexed_pairs},
    {"arm-classes", &FighterTable::arm_classes, ListReader::indexed_pairs},
    {"back-classes", &FighterTable::back_classes, ListReader::indexed_pairs},
    {"arm-a-blocks", &FighterTable::arm_a_blocks, ListReader::numbers},
    {"arm-b-blocks", &FighterTable::arm_b_blocks, ListReader::numbers},
    {"back-a-blocks", &FighterTable::back_a_blocks, ListReader::numbers},
    {"back-b-blocks", &FighterTable::back_b_blocks, ListReader::numbers},
};

// Returns whether the head belongs to kListForms; false tells read_form to go on to the row forms.
bool read_list_form(SexpRef form, std::string_view head, const SvGraphIdMap& ids, FighterTable& table)
{
    for (const ListForm& list : kListForms) {
        if (list.head != head) {
            continue;
        }
        switch (list.reader) {
        case ListReader::numbers:
            table.*list.member = number_list(form);
            break;
        case ListReader::graph_references:
            table.*list.member = graph_references(form, ids);
            break;
        case ListReader::indexed_pairs:
            table.*list.member = indexed_pairs(form);
            break;
        }
        return true;
    }
    return false;
}

void read_form(SexpRef form, const SvGraphIdMap& ids, FighterTable& table)
{
    const std::string_view head = bsexp::sexp_node_text(bsexp::sexp_first_child(form));
    if (read_list_form(form, head, ids, table)) {
        return;
    }
    if (head == "part-paints") {
        paint_rows(form, table.part_paints);
    } else if (head == "builds") {
        build_rows(form, table.builds);
    } else if (head == "leg-attachments") {
        attachment_rows(form, table.leg_attachments);
    } else if (head == "weapon-muzzles") {
        muzzle_rows(form, table.weapon_muzzles);
    } else if (head == "weapon-blocks") {
        block_lists(form, table.weapon_blocks);
    }
}

} // namespace

bool read_fighter_assets(const std::string& data_folder, FighterTable& table, std::string& error)
{
    SvGraphIdMap ids;
    // The graph step writes to table as well, so a failure in the second file can leave table
    // partly filled.
    if (!read_sv_graphs(data_folder, table, error, ids)) {
        return false;
    }
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(data_folder + "/" + kFighterAssetsSource, doc, error)) {
        return false;
    }
    // File order matters here: it decides which of two equal list forms wins and the order in
    // which rows are appended.
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        read_form(bsexp::sexp_top_form(doc, i), ids, table);
    }
    return true;
}
