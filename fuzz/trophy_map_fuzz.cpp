// Builds a trophies document from the input (a trophy-map of pairs of any length whose
// elements are decimal, 0x or leading-0 numbers, huge numbers, signs, words and nested
// lists) and checks the look-up against a plain model: the first two-number pair whose
// first number is the tournament gives its second number, anything else none.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frontend/result/result_figures.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "sexp/sexp_parser.h"

namespace {

// One element's spelling and, when it is a whole number, its value.
std::string trophy_fuzz_element(qt_fuzz::FuzzBytes& in, std::optional<std::int64_t>& value)
{
    const std::uint8_t pick = in.next();
    const std::uint32_t n = in.next() | (std::uint32_t(in.next()) << 8);
    value.reset();
    switch (pick % 7) {
    case 0:
        value = std::int64_t(n % 16);
        return std::to_string(n % 16);
    case 1: {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", unsigned(n));
        value = std::int64_t(n);
        return text;
    }
    case 2: {
        char text[16];
        std::snprintf(text, sizeof text, "0%o", unsigned(n));
        value = std::int64_t(n);
        return text;
    }
    case 3:
        value = -std::int64_t(n % 9);
        return "-" + std::to_string(n % 9);
    case 4:
        value = INT64_MAX; // read saturated
        return "99999999999999999999" + std::to_string(n % 10);
    case 5:
        return (n & 1) ? "seven" : std::to_string(n % 16) + "x";
    default:
        return "(" + std::to_string(n % 16) + ")";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qt_fuzz::FuzzBytes in{data, size};
    const std::int32_t tournament = std::int32_t(in.next() % 16);
    std::string text = "(trophy-map";
    std::optional<std::int32_t> expected;
    while (in.more()) {
        const std::size_t length = in.next() % 4;
        std::vector<std::optional<std::int64_t>> values(length);
        text += " (";
        for (std::size_t i = 0; i < length; ++i)
            text += (i ? " " : "") + trophy_fuzz_element(in, values[i]);
        text += ")";
        if (!expected && length == 2 && values[0] && values[1] && *values[0] == tournament)
            expected = *values[1] >= INT32_MIN && *values[1] <= INT32_MAX ? std::int32_t(*values[1]) : -1;
    }
    text += ")";
    const std::int32_t trophy = trophy_for_tournament(bsexp::sexp_parse(text), tournament);
    CHECK(trophy == expected.value_or(kNoTrophy));
    return 0;
}
