#include "support/comma_decimal_locale.h"

#include <clocale>
#include <cstdlib>

namespace qt_test {

CommaDecimalLocale::CommaDecimalLocale()
{
    const std::string dir = folder_.path().string();
    const std::string build = "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0)
        return;
    if (const char* previous = std::getenv("LOCPATH")) {
        had_locpath_ = true;
        saved_locpath_ = previous;
    }
    setenv("LOCPATH", dir.c_str(), 1);
    active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr &&
              std::localeconv()->decimal_point == std::string(",");
}

CommaDecimalLocale::~CommaDecimalLocale()
{
    std::setlocale(LC_NUMERIC, "C");
    if (had_locpath_)
        setenv("LOCPATH", saved_locpath_.c_str(), 1);
    else
        unsetenv("LOCPATH");
}

} // namespace qt_test
