/*
 * Turns one named script form into a flat list of talk ops. The name decides the group and with it
 * the two files, both of which must read; the first form with that name is then walked child by
 * child, and each child with a known head gives one op. The script is built in a local and moved
 * to the caller at the very end, so each failure on the way leaves the caller's script as it was.
 */
#include "ui/talk/compile_talk_script.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sexp/sexp.h"
#include "sexp/sexp_uint_value.h"
#include "ui/talk/talk_script.h"
#include "ui/ui.h"

namespace {

using bsexp::SexpRef;

// A name written as a hexadecimal number names a talk state's script.
std::string talk_resolved_name(std::string_view name)
{
    // At least two lower-case digits come out: "0x5" gives "talk_05" and "0x1F" gives "talk_1f".
    // Other names, "0X5" with its capital X among them, pass through as they are.
    if (name.size() > 1 && name.substr(0, 2) == "0x") {
        char text[16] = {};
        std::snprintf(text, sizeof text, "talk_%02lx", std::strtoul(std::string(name).c_str(), nullptr, 16));
        return text;
    }
    return std::string(name);
}

std::int32_t talk_key_int(SexpRef form, std::string_view key)
{
    return bsexp::sexp_node_int(bsexp::sexp_value_by_key(form, key));
}

std::uint32_t talk_key_uint(SexpRef form, std::string_view key)
{
    return bsexp::sexp_uint_value(bsexp::sexp_value_by_key(form, key));
}

void talk_read_place(SexpRef form, TalkOp& op)
{
    op.x = bsexp::sexp_int_value_at(form, "at", 0);
    op.y = bsexp::sexp_int_value_at(form, "at", 1);
    op.colour = talk_key_uint(form, "color");
    op.order = talk_key_int(form, "order");
}

// One op form; forms of other heads add nothing. Texts are not encoded here: a text op
// keeps no text and only takes its place in the walk.
void talk_read_op(TalkScript& script, SexpRef form)
{
    const SexpRef head = bsexp::sexp_first_child(form);
    const SexpRef one = bsexp::sexp_nth_value(form, 0);
    TalkOp op;
    if (bsexp::sexp_symbol_equals(head, "text")) {
        op.type = kTalkOpText;
        talk_read_place(form, op);
        // talk_read_place has just filled the order from the form; a text op clears it again, so
        // an "order" key on a text has no effect.
        op.order = 0;
        op.speed = talk_key_int(form, "speed");
        op.flags = talk_key_uint(form, "flags");
        op.texture = talk_key_int(form, "texture");
    } else if (bsexp::sexp_symbol_equals(head, "wait") || bsexp::sexp_symbol_equals(head, "delay")) {
        op.type = bsexp::sexp_symbol_equals(head, "wait") ? kTalkOpWait : kTalkOpDelay;
        op.arg = bsexp::sexp_node_int(one);
    } else if (bsexp::sexp_symbol_equals(head, "sprite")) {
        op.type = kTalkOpSprite;
        talk_read_place(form, op);
        op.sprite = bsexp::sexp_node_int(one);
        op.flags = talk_key_uint(form, "flags");
    } else if (bsexp::sexp_symbol_equals(head, "portrait")) {
        op.type = kTalkOpPortrait;
        talk_read_place(form, op);
        op.actor = bsexp::actor_index_by_name(bsexp::sexp_node_text(one));
        op.expression = bsexp::sexp_node_int(bsexp::sexp_nth_value(form, 1));
        op.flags = talk_key_uint(form, "flags");
        // The three marks are or-ed onto the form's own flags: flags 8 with fade-in and still
        // gives 8 | 1 | 4 = 13. Leaving a mark out does not clear a bit that the flags already
        // set.
        if (bsexp::sexp_node_valid(bsexp::sexp_find_list(form, "fade-in")))
            op.flags |= 1u;
        if (bsexp::sexp_node_valid(bsexp::sexp_find_list(form, "fade-out")))
            op.flags |= 2u;
        if (bsexp::sexp_node_valid(bsexp::sexp_find_list(form, "still")))
            op.flags |= 4u;
    } else if (bsexp::sexp_symbol_equals(head, "page-wait") || bsexp::sexp_symbol_equals(head, "end")) {
        op.type = bsexp::sexp_symbol_equals(head, "end") ? kTalkOpEnd : kTalkOpPageWait;
    } else if (bsexp::sexp_symbol_equals(head, "op")) {
        // An op written by its number rather than by name. The type keeps only the low byte, so
        // 258 becomes 2.
        op.type = static_cast<std::uint8_t>(bsexp::sexp_node_int(one) & 0xff);
        op.arg = bsexp::sexp_node_int(bsexp::sexp_nth_value(form, 1));
    } else {
        return;
    }
    script.ops.push_back(op);
}

} // namespace

bool compile_talk_script(TalkScript& out, const FontAtlas& font, const Ui& ui, std::string_view name,
                         std::string& error)
{
    (void)font; // the texts are encoded once the talk draws them
    const std::string resolved = talk_resolved_name(name);
    // The group is what stands before the first underscore. A name without one is its own group,
    // since find then gives npos and substr takes the whole string.
    const std::string group = resolved.substr(0, resolved.find('_'));
    const std::string text_path = ui.data_folder + "/text/" + group + ".sexp";
    // Scripts of the talk group have a file each, while other groups keep all theirs in one:
    // "talk_1f" is sought in scripts/talk_1f.sexp, but "shop_02" in scripts/shop.sexp.
    const std::string scripts_path =
        ui.data_folder + "/scripts/" + (group == "talk" ? resolved : group) + ".sexp";

    bsexp::SexpDocument texts;
    if (!read_sexp_file(text_path, texts, error))
        return false;
    bsexp::SexpDocument scripts;
    if (!read_sexp_file(scripts_path, scripts, error))
        return false;
    SexpRef found;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(scripts); ++i) {
        const SexpRef form = bsexp::sexp_top_form(scripts, i);
        if (bsexp::sexp_is_list(form) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "script") &&
            bsexp::sexp_node_text(bsexp::sexp_nth_value(form, 0)) == resolved) {
            found = form;
            break;
        }
    }
    if (!bsexp::sexp_node_valid(found)) {
        error = "no script " + resolved + " in " + scripts_path;
        return false;
    }
    TalkScript script;
    script.name = resolved;
    const SexpRef state = bsexp::sexp_find_list(found, "state");
    if (bsexp::sexp_node_valid(state))
        script.state = bsexp::sexp_node_int(bsexp::sexp_nth_value(state, 0));
    // Value 0 is the script's name, so the ops start at value 1. The state list comes by here as
    // well and adds no op, as talk_read_op does not know its head.
    for (SexpRef child = bsexp::sexp_nth_value(found, 1); bsexp::sexp_node_valid(child);
         child = bsexp::sexp_next_sibling(child)) {
        if (bsexp::sexp_is_list(child))
            talk_read_op(script, child);
    }
    // This also covers a form without a single op, so a compiled script has at least one entry.
    if (script.ops.empty() || script.ops.back().type != kTalkOpEnd)
        script.ops.push_back(TalkOp{});
    out = std::move(script);
    return true;
}
