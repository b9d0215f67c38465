/*
 * Reads the developer switches from the environment, once per setup_start, into a SetupSwitches
 * that setup_frame compares with its frame counter. An unset variable leaves its switch off. The
 * drop path is also kept in a process-wide string, because an event carries only a pointer to it.
 */
#include "setup/first_run/setup_switches.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

std::int32_t switches_decimal(const char* text, const char** end)
{
    char* stop = nullptr;
    const long long value = std::strtoll(text, &stop, 10);
    if (end != nullptr)
        *end = stop;
    // Clamped before narrowing: 5000000000 becomes 2147483647 instead of wrapping.
    return std::int32_t(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::vector<std::int32_t> parse_setup_shot_frames(const char* text)
{
    std::vector<std::int32_t> frames;
    if (text == nullptr)
        return frames;
    const char* at = text;
    // Whatever follows the digits is skipped up to the comma, so "12x,7" gives 12 and 7, while
    // "3,,7" stops after 3.
    while (*at != '\0' && *at != ',') {
        frames.push_back(switches_decimal(at, nullptr));
        while (*at != '\0' && *at != ',')
            ++at;
        if (*at == ',')
            ++at;
    }
    return frames;
}

std::int32_t parse_setup_frame(const char* text)
{
    // Text without digits, even an empty value, reads as frame 0, not as none.
    return text == nullptr ? -1 : switches_decimal(text, nullptr);
}

std::string& setup_drop_path()
{
    // Never deleted, so the pointer in an event outlives static destruction; assigning a new path
    // can still invalidate it.
    static std::string* path = new std::string();
    return *path;
}

SetupSwitches read_setup_switches()
{
    SetupSwitches switches;
    switches.shot_frames = parse_setup_shot_frames(std::getenv("GRAVELSTORM_DEV_SETUP_SHOTS"));
    switches.quit_frame = parse_setup_frame(std::getenv("GRAVELSTORM_DEV_SETUP_QUIT"));
    switches.cancel_frame = parse_setup_frame(std::getenv("GRAVELSTORM_DEV_SETUP_CANCEL"));
    const char* drop = std::getenv("GRAVELSTORM_DEV_SETUP_DROP");
    switches.drop_path = drop != nullptr ? drop : "";
    return switches;
}
