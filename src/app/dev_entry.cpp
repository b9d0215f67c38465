/*
 * Turns the text of the developer entry variable into a checked loadout number, telling unset text
 * (no error) from unusable text (an error).
 */
#include "app/dev_entry.h"

#include <cerrno>
#include <cstdlib>

#include "sexp/cut_for_message.h"

std::optional<std::int32_t> parse_dev_entry(const char* text, std::size_t loadouts, std::string& error)
{
    error.clear();
    if (text == nullptr) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // Refuses text without digits, text after the number as in "12x", and overflow, which is why
    // errno is cleared first.
    if (end == text || *end != '\0' || errno == ERANGE) {
        error = std::string("dev: ") + kDevEntryVariable + " \"" + bsexp::cut_for_message(text) +
                "\" is not a decimal number";
        return std::nullopt;
    }
    // With 4 loadouts, 3 passes and 4 does not.
    if (value < 0 || static_cast<unsigned long long>(value) >= loadouts) {
        error = std::string("dev: ") + kDevEntryVariable + " " + bsexp::cut_for_message(text) +
                " names no loadout (0.." + std::to_string(static_cast<long long>(loadouts) - 1) + ")";
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}
