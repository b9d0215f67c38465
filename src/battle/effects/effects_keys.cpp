/*
 * Looks up a key's list in an effects-table form and turns its atoms into numbers through the text
 * readings of effects_numbers. Single values, fixed runs of floats and curves share the two node
 * readers at the top, so they parse alike. Float and colour curves go through one template and
 * differ just in the reader they pass for the value.
 */
#include "battle/effects/effects_keys.h"

#include <cstdio>
#include <optional>

#include "battle/effects/effects_numbers.h"
#include "sexp/sexp.h"

namespace {

using bsexp::SexpRef;

float effects_node_float(SexpRef node)
{
    return effects_text_float(bsexp::sexp_node_text(node));
}

std::int32_t effects_node_int(SexpRef node)
{
    return effects_text_int(bsexp::sexp_node_text(node));
}

template <typename Key, typename ReadValue>
void effects_curve_read(SexpRef form, std::string_view key, std::vector<Key>& out, ReadValue read_value)
{
    out.clear();
    const SexpRef list = bsexp::sexp_find_list(form, key);
    // Counts the lists in the file, stored or not, so the message below can give the real length.
    std::size_t file_keys = 0;
    for (bsexp::SexpIter it = bsexp::sexp_children_begin(list), end = bsexp::sexp_iter_end(it);
         bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        const SexpRef child = bsexp::sexp_iter_deref(it);
        if (!bsexp::sexp_is_list(child))
            continue;
        ++file_keys;
        if (out.size() < kEffectsCurveKeys) {
            Key k;
            k.time = effects_node_float(bsexp::sexp_nth_child(child, 0));
            k.value = read_value(bsexp::sexp_nth_child(child, 1));
            out.push_back(k);
        }
    }
    // An empty curve gets no end key and stays empty.
    if (!out.empty() && out.back().time >= 0.0f)
        out.push_back(Key{-1.0f, {}});
    // 256 keys ending at time 5 are not too many by themselves, but the end key makes 257: the
    // last real key is dropped and 255 stay before the end key. 256 keys whose last time is
    // negative are kept whole.
    const bool cut = file_keys > kEffectsCurveKeys || out.size() > kEffectsCurveKeys;
    if (out.size() > kEffectsCurveKeys) {
        out.resize(kEffectsCurveKeys - 1);
        out.push_back(Key{-1.0f, {}});
    }
    if (cut) {
        const std::optional<std::int32_t> id = bsexp::sexp_int_by_key(form, "id");
        std::fprintf(
            stderr,
            "effects: tables/effects.sexp: particle %d %.*s has %zu keys, cut to %zu with its end key\n",
            id.value_or(-1), int(key.size()), key.data(), file_keys, kEffectsCurveKeys);
    }
}

} // namespace

float effects_key_float(SexpRef form, std::string_view key)
{
    return effects_node_float(bsexp::sexp_value_by_key(form, key, 0));
}

std::int32_t effects_key_int(SexpRef form, std::string_view key)
{
    return effects_node_int(bsexp::sexp_value_by_key(form, key, 0));
}

void effects_key_floats(SexpRef form, std::string_view key, float* out, std::size_t count)
{
    // The first child is the key atom itself, so values start at the second.
    SexpRef value = bsexp::sexp_second_child(bsexp::sexp_find_list(form, key));
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = effects_node_float(value);
        value = bsexp::sexp_next_sibling(value);
    }
}

void effects_key_vec3(SexpRef form, std::string_view key, float (&out)[3])
{
    effects_key_floats(form, key, out, 3);
}

void effects_key_vec4(SexpRef form, std::string_view key, float (&out)[4])
{
    effects_key_floats(form, key, out, 4);
}

void effects_key_curve(SexpRef form, std::string_view key, std::vector<CurveKey>& out)
{
    effects_curve_read(form, key, out, effects_node_float);
}

void effects_key_color_curve(SexpRef form, std::string_view key, std::vector<ColorKey>& out)
{
    effects_curve_read(form, key, out, effects_node_int);
}
