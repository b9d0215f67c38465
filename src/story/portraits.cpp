/*
 * Reads the bias, actor and sprite tables of portraits.sexp into the catalogue. Each table form is
 * recognised by its name, its rows are converted one by one, and the totals are checked once all
 * forms are done. Actors and sprites carry no id, so a row's place in its table is its index.
 */
#include "story/image_catalogue.h"

#include "sexp/sexp.h"
#include "story/auto_base_number.h"

namespace {

using bsexp::SexpRef;

PortraitActor read_actor(SexpRef row)
{
    PortraitActor actor;
    actor.texture = bsexp::sexp_int_by_key(row, "texture").value_or(-1);
    for (std::uint32_t k = 0; k < actor.expression.size(); ++k) {
        actor.expression[k] = auto_base_int32(bsexp::sexp_value_by_key(row, "expression", k));
    }
    return actor;
}

PortraitSprite read_sprite(SexpRef row)
{
    PortraitSprite sprite;
    sprite.base = bsexp::sexp_int_by_key(row, "base").value_or(-1);
    sprite.overlay = bsexp::sexp_int_by_key(row, "overlay").value_or(-1);
    for (std::uint32_t k = 0; k < sprite.phase.size(); ++k) {
        sprite.phase[k] = auto_base_int32(bsexp::sexp_value_by_key(row, "phase", k));
    }
    for (std::uint32_t k = 0; k < sprite.phase_offset.size(); ++k) {
        // The pairs are stored flat: entries 0 and 1 are x and y of the first mouth frame, 4 and 5
        // those of the third.
        sprite.phase_offset[k] = auto_base_int32(bsexp::sexp_value_by_key(row, "phase_offset", k));
    }
    for (std::uint32_t k = 0; k < sprite.overlay_offset.size(); ++k) {
        sprite.overlay_offset[k] = auto_base_int32(bsexp::sexp_value_by_key(row, "overlay_offset", k));
    }
    return sprite;
}

void read_table(ImageCatalogue& catalogue, SexpRef table)
{
    const std::string_view name = bsexp::sexp_node_text(bsexp::sexp_nth_value(table, 0));
    // A table with another name leaves all three flags false, so its children are walked without
    // effect.
    const bool bias = name == "portrait_bias_table";
    const bool actors = name == "portrait_actor_table";
    const bool sprites = name == "portrait_sprite_table";
    for (bsexp::SexpIter it = bsexp::sexp_children_begin(table), end = bsexp::sexp_iter_end(it);
         bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        const SexpRef child = bsexp::sexp_iter_deref(it);
        // The walk also meets the head atom and the table's name, which are not lists.
        if (!bsexp::sexp_is_list(child)) {
            continue;
        }
        const SexpRef head = bsexp::sexp_first_child(child);
        if (bias && bsexp::sexp_symbol_equals(head, "values")) {
            for (std::uint32_t j = 0; j < catalogue.bias.size(); ++j) {
                // Bias values are written in place, so a second values list replaces the first,
                // whereas rows are appended.
                catalogue.bias[j] = auto_base_int32(bsexp::sexp_nth_value(child, j));
            }
        } else if (actors && bsexp::sexp_symbol_equals(head, "row")) {
            catalogue.actors.push_back(read_actor(child));
        } else if (sprites && bsexp::sexp_symbol_equals(head, "row")) {
            catalogue.sprites.push_back(read_sprite(child));
        }
    }
}

} // namespace

bool read_portraits(ImageCatalogue& catalogue, const std::string& data_folder, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(data_folder + "/ui/layouts/portraits.sexp", doc, error)) {
        return false;
    }
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (bsexp::sexp_is_list(form) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "table")) {
            read_table(catalogue, form);
        }
    }
    // The totals cover what the catalogue held before the call too: reading twice into one
    // catalogue gives 56 actors and fails. Rows already appended are kept on failure.
    if (catalogue.actors.size() != kPortraitActors || catalogue.sprites.size() != kPortraitSprites) {
        error = "portraits.sexp: expected 28 actors and 180 portrait sprites";
        return false;
    }
    return true;
}
