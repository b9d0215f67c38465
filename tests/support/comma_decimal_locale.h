#pragma once

#include <string>

#include "support/test_support.h"

namespace qt_test {

// Switches LC_NUMERIC to a locale whose decimal point is a comma, built with
// localedef into the build folder (once for every test) so the machine needs no
// locale packages.
// Restores the C locale and LOCPATH when it goes away. active() is false when
// no such locale could be made (the test should then skip).
class CommaDecimalLocale {
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return active_; }

private:
    void restore_locpath() const;

    TempDir folder_;
    bool active_ = false;
    bool had_locpath_ = false;
    std::string saved_locpath_;
};

} // namespace qt_test
