/*
 * Turns one script form into a flat list of ops that refer to their encoded texts by index. The
 * name first resolves to a group, which selects the text file and the scripts file. All texts of
 * the group are loaded into a map before the ops are read, because each text op looks up its
 * string there while it is appended. The result is built in a local script and moved to the caller
 * at the very end, so an early return leaves the caller's script as it was.
 */
#include "story/compile_talk_script.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sexp/sexp.h"
#include "sexp/sexp_uint_value.h"
#include "story/game_text.h"
#include "story/talk_script.h"

namespace {

using bsexp::SexpRef;

// A name written as a hexadecimal number names a talk state's script.
std::string talk_resolved_name(std::string_view name)
{
    // The number is rewritten with at least two lower-case hexadecimal digits: "0x5" becomes
    // "talk_05" and "0x1A" becomes "talk_1a". Only a lower-case "0x" counts; other names pass
    // through unchanged.
    if (name.size() > 1 && name.substr(0, 2) == "0x") {
        char text[16] = {};
        std::snprintf(text, sizeof text, "talk_%02lx", std::strtoul(std::string(name).c_str(), nullptr, 16));
        return text;
    }
    return std::string(name);
}

// The name becomes part of a path and comes from the command line and data tables: it must
// stay one plain file-name component.
bool talk_name_is_file_name(std::string_view name)
{
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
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

// Only the presence of the list matters; its values are not read.
bool talk_has_list(SexpRef form, std::string_view head)
{
    return bsexp::sexp_node_valid(bsexp::sexp_find_list(form, head));
}

} // namespace

void read_talk_op(TalkScript& script, const FontAtlas& font, const std::map<std::string, std::string>& texts,
                  SexpRef form)
{
    const SexpRef head = bsexp::sexp_first_child(form);
    const SexpRef one = bsexp::sexp_nth_value(form, 0);
    TalkOp op;
    if (bsexp::sexp_symbol_equals(head, "text")) {
        op.type = kTalkOpText;
        talk_read_place(form, op);
        // Discards the order that talk_read_place has just read: a text op has order 0 whatever
        // its form says.
        op.order = 0;
        op.speed = talk_key_int(form, "speed");
        op.flags = talk_key_uint(form, "flags");
        op.texture = talk_key_int(form, "texture");
        const auto found = texts.find(std::string(bsexp::sexp_node_text(one)));
        // An unknown text id is encoded as an empty string instead of being skipped, so text_index
        // below still refers to an entry of its own.
        script.texts.push_back(
            encode_game_text(font, found == texts.end() ? std::string_view{} : found->second));
        op.text_index = static_cast<std::int32_t>(script.texts.size() - 1);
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
        // The marker lists add bits to the number from "flags" and never clear any: flags 8 with
        // fade-in and still gives 8 | 1 | 4 = 13.
        if (talk_has_list(form, "fade-in"))
            op.flags |= 1u;
        if (talk_has_list(form, "fade-out"))
            op.flags |= 2u;
        if (talk_has_list(form, "still"))
            op.flags |= 4u;
    } else if (bsexp::sexp_symbol_equals(head, "page-wait") || bsexp::sexp_symbol_equals(head, "end")) {
        op.type = bsexp::sexp_symbol_equals(head, "end") ? kTalkOpEnd : kTalkOpPageWait;
    } else if (bsexp::sexp_symbol_equals(head, "op")) {
        // A raw op gives its type as a number, of which the low 8 bits are kept: 0x105 is stored
        // as 5.
        op.type = static_cast<std::uint8_t>(bsexp::sexp_node_int(one) & 0xff);
        op.arg = bsexp::sexp_node_int(bsexp::sexp_nth_value(form, 1));
    } else {
        // Leaves before the push, so a form such as "state", which the caller also passes here,
        // adds no op.
        return;
    }
    script.ops.push_back(op);
}

bool compile_talk_script(TalkScript& out, const FontAtlas& font, const std::string& data_folder,
                         std::string_view name, std::string& error)
{
    const std::string resolved = talk_resolved_name(name);
    // The group is the part before the first '_', or the whole name without one. "talk_1a" reads
    // text/talk.sexp and scripts/talk_1a.sexp, while "shop_03" reads text/shop.sexp and
    // scripts/shop.sexp.
    const std::string group = resolved.substr(0, resolved.find('_'));
    const std::string text_path = data_folder + "/text/" + group + ".sexp";
    const std::string scripts_path =
        data_folder + "/scripts/" + (group == "talk" ? resolved : group) + ".sexp";
    // Checked on the resolved name and before either file is opened; the paths built above are
    // until then only strings.
    if (!talk_name_is_file_name(resolved)) {
        error = "no script " + resolved + " in " + scripts_path;
        return false;
    }

    bsexp::SexpDocument text_file;
    if (!read_sexp_file(text_path, text_file, error))
        return false;
    std::map<std::string, std::string> texts;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(text_file); ++i) {
        const SexpRef form = bsexp::sexp_top_form(text_file, i);
        if (!bsexp::sexp_is_list(form) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "text"))
            continue;
        // Value 0 of a text form is its id and value 1 its string. A form without a string is
        // skipped, and a later form with the same id replaces the earlier one.
        const SexpRef value = bsexp::sexp_nth_value(form, 1);
        if (bsexp::sexp_node_valid(value))
            texts[std::string(bsexp::sexp_node_text(bsexp::sexp_nth_value(form, 0)))] =
                std::string(bsexp::sexp_node_text(value));
    }
    bsexp::SexpDocument scripts;
    if (!read_sexp_file(scripts_path, scripts, error))
        return false;
    SexpRef found;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(scripts); ++i) {
        const SexpRef form = bsexp::sexp_top_form(scripts, i);
        if (bsexp::sexp_is_list(form) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "script") &&
            bsexp::sexp_node_text(bsexp::sexp_nth_value(form, 0)) == resolved) {
            found = form;
            // The first script form with the name wins, unlike the texts above, where the last one
            // does.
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
    // Starts at value 1 because value 0 is the script's name. Children that are not lists are
    // passed over.
    for (SexpRef child = bsexp::sexp_nth_value(found, 1); bsexp::sexp_node_valid(child);
         child = bsexp::sexp_next_sibling(child)) {
        if (bsexp::sexp_is_list(child))
            read_talk_op(script, font, texts, child);
    }
    // A script that is empty or does not finish with an end op gets a default op appended, so ops
    // is never empty on success.
    if (script.ops.empty() || script.ops.back().type != kTalkOpEnd)
        script.ops.push_back(TalkOp{});
    out = std::move(script);
    return true;
}
