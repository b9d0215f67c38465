/*
 * Reads the ending's timing table into fixed slots, one per shot, plus a bounded list of beeps.
 * The record is reset first, then the top-level forms are walked once in file order and passed by
 * their head to read_shot or read_beeps; other heads are ignored. Times go through the 16.16 text
 * parser, while frames, ids and routes are plain integers. The loaded flag is set last, so a
 * failed read leaves a reset record.
 */
#include "world_loaders/scene_ending_loader.h"

#include <cstdint>
#include <string_view>

#include "packs/pack_sexp_entry.h"
#include "sexp/sexp.h"
#include "tables/table_fields.h"
#include "world/data/scene_ending.h"
#include "world_loaders/scene_cameras.h"

using bsexp::SexpRef;

namespace {

constexpr std::string_view kSceneEndingTable = "tables/scene_ending.sexp";

std::string_view scene_ending_atom_text(SexpRef node)
{
    if (!bsexp::sexp_node_valid(node) || bsexp::sexp_is_list(node)) {
        return {};
    }
    return bsexp::sexp_node_text(node);
}

// Element i of the shot's (key ...) list; an invalid node when either is missing.
SexpRef item(SexpRef shot, std::string_view key, std::uint32_t i)
{
    return bsexp::sexp_nth_child(bsexp::sexp_find_list(shot, key), i);
}

std::int32_t item_fixed(SexpRef shot, std::string_view key)
{
    return parse_table_fixed(scene_ending_atom_text(item(shot, key, 1)));
}

std::int32_t item_int(SexpRef shot, std::string_view key, std::uint32_t i)
{
    return bsexp::sexp_node_int(item(shot, key, i));
}

void read_shot(SceneEnding::Shot& shot, SexpRef form)
{
    shot.length = item_fixed(form, "length");
    shot.fade_in = item_fixed(form, "fade-in");
    shot.fade_out_at = item_fixed(form, "fade-out-at");
    shot.capture = item_fixed(form, "capture");
    shot.script_at = item_fixed(form, "script-at");
    shot.route = item_int(form, "route", 1);
    // Any nonzero script value is stored as 1.
    shot.script = static_cast<std::uint32_t>(item_int(form, "script", 1)) != 0 ? 1 : 0;
    for (std::uint32_t k = 0; k < std::uint32_t{SceneEnding::kPapers}; ++k) {
        // Papers are flat id and frame pairs after the key: k = 0 reads elements 1 and 2, k = 1
        // reads 3 and 4. The end frame follows the pairs as element 7.
        shot.paper_ids[k] = item_int(form, "paper", 1 + 2 * k);
        shot.paper_frames[k] = item_int(form, "paper", 2 + 2 * k);
    }
    shot.paper_end_frame = item_int(form, "paper", 7);
}

void read_beeps(SceneEnding& ending, SexpRef form)
{
    const std::uint32_t n = bsexp::sexp_child_count(form);
    // Element 0 is the head. The count lives in the record, so a second beeps form continues after
    // the first, and values beyond kBeeps are dropped.
    for (std::uint32_t i = 1; i < n && ending.beep_count < SceneEnding::kBeeps; ++i) {
        ending.beeps[ending.beep_count++] = bsexp::sexp_node_int(bsexp::sexp_nth_child(form, i));
    }
}

} // namespace

bool load_scene_ending(SceneEnding& ending, const PackFile& core, std::string& error)
{
    ending = SceneEnding{};
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(core, kSceneEndingTable, doc, error)) {
        error += kScenesHint;
        return false;
    }
    const std::uint32_t count = bsexp::sexp_top_form_count(doc);
    for (std::uint32_t i = 0; i < count; ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form)) {
            continue;
        }
        const SexpRef head = bsexp::sexp_nth_child(form, 0);
        if (bsexp::sexp_symbol_equals(head, "shot")) {
            const SexpRef number = bsexp::sexp_nth_child(form, 1);
            if (!bsexp::sexp_node_valid(number) || bsexp::sexp_is_list(number)) {
                continue;
            }
            const std::int32_t n = bsexp::sexp_node_int(number);
            // The range check guards the array index; kFirstState lands in slot 0. A repeated
            // number overwrites the earlier shot's values.
            if (n >= SceneEnding::kFirstState && n <= SceneEnding::kLastState) {
                read_shot(ending.shots[n - SceneEnding::kFirstState], form);
            }
        } else if (bsexp::sexp_symbol_equals(head, "beeps")) {
            read_beeps(ending, form);
        }
    }
    ending.loaded = 1;
    return true;
}
