/*
 * Turns one parsed node into a setting value, choosing the type from the node's form alone, as no
 * schema is consulted. A node that fits no form gives an empty result, which the caller can skip.
 */
#include "brindle/settings/setting_value_sexp.h"

#include <string>
#include <string_view>

#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using namespace bsexp;

std::optional<SettingValue> sexp_setting_value(SexpRef node)
{
    if (!sexp_node_valid(node))
        return std::nullopt;
    const std::uint8_t kind = node.storage->nodes[node.index].kind;
    if (kind == kSexpString)
        return SettingValue{std::string(sexp_node_text(node))};
    if (kind == kSexpAtom) {
        // The int form takes no plus sign: "+7" is the float 7.
        const std::string_view text = sexp_node_text(node);
        // Integer text too large for int32 falls through to the float reading: 7 is an int, but
        // 3000000000 becomes a float.
        if (sexp_is_integer_text(text) && text[0] != '+') {
            if (const std::optional<std::int32_t> i = sexp_atom_int(node))
                return SettingValue{*i};
        }
        if (const std::optional<float> f = sexp_atom_float(node))
            return SettingValue{*f};
        return std::nullopt;
    }
    // The count includes the vec2 symbol, so more than 2 means at least x and y. Further children
    // are ignored: (vec2 1 2 3) gives 1 and 2.
    if (sexp_symbol_equals(sexp_first_child(node), "vec2") && sexp_child_count(node) > 2) {
        const std::optional<float> x = sexp_atom_float(sexp_nth_child(node, 1));
        const std::optional<float> y = sexp_atom_float(sexp_nth_child(node, 2));
        if (x && y)
            return SettingValue{SettingVec2{*x, *y}};
    }
    return std::nullopt;
}

std::optional<SettingValue> sexp_setting_value(const ParseStorage* storage, std::uint32_t index)
{
    // The reader only looks; it never writes through the handle.
    return sexp_setting_value(SexpRef{const_cast<ParseStorage*>(storage), index});
}
