#include "ui/layout_number_text.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

locale_t c_locale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

double layout_strtod(std::string_view text, std::size_t& used)
{
    const std::string copy(text); // strtod reads up to a NUL
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, c_locale());
    used = std::size_t(end - copy.c_str());
    return value;
}

unsigned long layout_strtoul_hex(std::string_view text)
{
    const std::string copy(text);
    return std::strtoul(copy.c_str(), nullptr, 16);
}
