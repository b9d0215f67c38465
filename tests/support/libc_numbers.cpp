/*
 * A Python script works out the expected numbers, run through the shell with a temporary file of
 * spellings as its input. Each group of ten words it prints becomes one LibcNumber, and
 * expect_same_number compares a result with such a value.
 */
#include "support/libc_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "support/test_support.h"

namespace qt_test {

std::vector<LibcNumber> libc_numbers(const std::vector<std::string>& spellings)
{
    TempDir dir;
    std::ostringstream input;
    for (const std::string& s : spellings) {
        // Hex keeps a space, quote or newline inside a spelling from breaking the one line each
        // has: "1 " goes out as 3120. The unsigned char stops bytes from 0x80 up being
        // sign-extended.
        for (const unsigned char c : s) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", c);
            input << hex;
        }
        input << '\n';
    }
    write_file(dir / "in.txt", input.str());
    const std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_LIBC_NUMBERS + "' < '" +
                                (dir / "in.txt").string() + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    std::size_t got = 0;
    while (pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        output.append(buffer, got);
    std::vector<LibcNumber> numbers;
    std::istringstream lines(output);
    std::string d, used, u0, u16, integer, f, single, l0, ll, ll_used;
    // A group short of ten words ends the loop, so the script has to print a word for every field.
    while (lines >> d >> used >> u0 >> u16 >> integer >> f >> single >> l0 >> ll >> ll_used) {
        LibcNumber n;
        n.strtod = std::strtod(d.c_str(), nullptr);
        n.strtod_used = std::stoul(used);
        n.strtoul = std::uint32_t(std::stoul(u0));
        n.strtoul_hex = std::stoul(u16);
        // A lone "-" means the rule gives no value, and the optional stays empty.
        if (integer != "-")
            n.decimal = std::stoi(integer);
        if (f != "-")
            n.float_rule = float(std::strtod(f.c_str(), nullptr));
        n.strtof = float(std::strtod(single.c_str(), nullptr));
        n.strtol = std::stoi(l0);
        n.strtoll = std::stoll(ll);
        n.strtoll_used = std::stoul(ll_used);
        numbers.push_back(n);
    }
    return numbers;
}

void expect_same_number(double got, double want, const std::string& spelling, const char* what)
{
    // NaN is unequal even to itself, so EXPECT_EQ could not pass here.
    if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << spelling << " " << what;
    else
        EXPECT_EQ(got, want) << spelling << " " << what;
}

} // namespace qt_test
