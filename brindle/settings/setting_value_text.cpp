/*
 * Writes a setting value as settings-file text, choosing the form by the type it holds, so that
 * sexp_setting_value can read it back. The appending form does the work, and the other wraps it
 * for callers that want a string of their own.
 */
#include "brindle/settings/setting_value_text.h"

#include <type_traits>

#include "brindle/settings/float_text.h"
#include "sexp/sexp_quote.h"

void append_setting_value_text(std::string& out, const SettingValue& value)
{
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<T, float>) {
                out += float_text_exact(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                bsexp::sexp_append_quoted(out, v);
            } else {
                // This branch takes whatever type is left, so a new value type without x and y
                // fails to compile until it gets a branch.
                out += "(vec2 ";
                out += float_text_exact(v.x);
                out += ' ';
                out += float_text_exact(v.y);
                out += ')';
            }
        },
        value.value);
}

std::string setting_value_text(const SettingValue& value)
{
    std::string out;
    append_setting_value_text(out, value);
    return out;
}
