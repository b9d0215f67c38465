#include "battle/effects/effects_numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "tables/table_fields.h"

namespace {

locale_t effects_c_locale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// libc reads up to a NUL: short atoms go through a buffer on the stack.
class EffectsNumberText {
public:
    explicit EffectsNumberText(std::string_view text)
    {
        if (text.size() < sizeof small_) {
            if (!text.empty())
                std::memcpy(small_, text.data(), text.size());
            small_[text.size()] = '\0';
            chars_ = small_;
        } else {
            large_.assign(text);
            chars_ = large_.c_str();
        }
    }
    const char* c_str() const { return chars_; }

private:
    char small_[64];
    std::string large_;
    const char* chars_ = nullptr;
};

// Newer libcs read "0b" as binary in base detection; the table never means it, and a
// fight reads its table the same on every system.
bool effects_binary_prefix(std::string_view text)
{
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.remove_prefix(1);
    return text.size() > 1 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B');
}

} // namespace

// The tables' own readers: strtof in the "C" locale, and base detection without a binary
// form, saturating, kept in 32 bits.
float effects_text_float(std::string_view text)
{
    return parse_table_float(text);
}

std::int32_t effects_text_int(std::string_view text)
{
    return parse_table_int(text);
}

std::uint32_t effects_text_unsigned(std::string_view text)
{
    if (effects_binary_prefix(text))
        return 0;
    const EffectsNumberText copy(text);
    return static_cast<std::uint32_t>(strtoul_l(copy.c_str(), nullptr, 0, effects_c_locale()));
}
