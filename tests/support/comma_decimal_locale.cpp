#include "support/comma_decimal_locale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qt_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLocaleName = "de_DE.UTF-8";

// LC_NUMERIC from the locales under dir, true when its decimal point is a comma.
bool use_locales_in(const fs::path& dir)
{
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_NUMERIC, kLocaleName) != nullptr &&
           std::localeconv()->decimal_point == std::string(",");
}

bool build_locale(const fs::path& dir)
{
    const std::string build =
        "localedef -i de_DE -f UTF-8 '" + (dir / kLocaleName).string() + "' >/dev/null 2>&1";
    return std::system(build.c_str()) == 0;
}

} // namespace

CommaDecimalLocale::CommaDecimalLocale()
{
    if (const char* previous = std::getenv("LOCPATH")) {
        had_locpath_ = true;
        saved_locpath_ = previous;
    }
    // localedef takes a second or two, and every test program's processes want the same
    // locale: it is built once into the build folder and shared. A copy the C library no
    // longer loads is built again.
    const fs::path shared = QT_COMMA_LOCALE_DIR;
    std::error_code ec;
    const bool stale = fs::exists(shared / kLocaleName, ec);
    if (stale && use_locales_in(shared)) {
        active_ = true;
        return;
    }
    std::setlocale(LC_NUMERIC, "C");
    restore_locpath();
    if (!build_locale(folder_.path()))
        return;
    // Published whole by one rename, so a process beside this one sees all of it or none;
    // when another process published first, or the folder can't be written, this one keeps
    // its own copy.
    fs::create_directories(shared, ec);
    if (stale)
        fs::remove_all(shared / kLocaleName, ec);
    fs::rename(folder_ / kLocaleName, shared / kLocaleName, ec);
    active_ = use_locales_in(ec ? folder_.path() : shared);
}

CommaDecimalLocale::~CommaDecimalLocale()
{
    std::setlocale(LC_NUMERIC, "C");
    restore_locpath();
}

void CommaDecimalLocale::restore_locpath() const
{
    if (had_locpath_)
        setenv("LOCPATH", saved_locpath_.c_str(), 1);
    else
        unsetenv("LOCPATH");
}

} // namespace qt_test
