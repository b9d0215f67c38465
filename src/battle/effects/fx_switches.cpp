#include "battle/effects/fx_switches.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace {

// Reads the fields of "%d,%d,%f,%f,%d" the way the C scanner does, without its locale: each
// number may follow white space, the commas must follow the numbers directly, and reading
// stops at the first field that does not parse.
struct FxSwitchScan {
    const char* at = nullptr;
    const char* end = nullptr;

    void skip_space()
    {
        while (at < end && std::isspace(static_cast<unsigned char>(*at)) != 0)
            ++at;
    }

    bool integer(std::int32_t& out)
    {
        skip_space();
        const char* p = at;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        const char* digits = p;
        std::int64_t value = 0;
        constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
        while (p < end && *p >= '0' && *p <= '9') {
            value = value * 10 + (*p - '0');
            if (value > kLimit)
                value = kLimit; // saturated: an out-of-range field reads as the nearest int
            ++p;
        }
        if (p == digits)
            return false;
        if (negative)
            value = -value;
        if (value > std::numeric_limits<std::int32_t>::max())
            value = std::numeric_limits<std::int32_t>::max();
        out = std::int32_t(value);
        at = p;
        return true;
    }

    bool real(float& out)
    {
        skip_space();
        const char* p = at;
        if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-')
            ++p;
        float value = 0.0f;
        const std::from_chars_result r = std::from_chars(p, end, value);
        if (r.ec == std::errc::invalid_argument || r.ptr == p)
            return false;
        out = value; // an out-of-range value reads as from_chars leaves it
        at = r.ptr;
        return true;
    }

    bool comma()
    {
        if (at < end && *at == ',') {
            ++at;
            return true;
        }
        return false;
    }
};

struct FxSwitchFields {
    std::int32_t set = 0;
    std::int32_t period = 0;
    float distance = 0.0f;
    float scale = 0.0f;
    std::int32_t seat = 0;
};

// How many of the five fields were read into fields; the rest keep their values.
int fx_switch_fields_read(const char* text, FxSwitchFields& fields)
{
    FxSwitchScan scan{text, text};
    while (*scan.end != '\0')
        ++scan.end;
    if (!scan.integer(fields.set))
        return 0;
    if (!scan.comma() || !scan.integer(fields.period))
        return 1;
    if (!scan.comma() || !scan.real(fields.distance))
        return 2;
    if (!scan.comma() || !scan.real(fields.scale))
        return 3;
    if (!scan.comma() || !scan.integer(fields.seat))
        return 4;
    return 5;
}

} // namespace

FxSwitches fx_switches_parse(const char* fx, const char* trace)
{
    FxSwitches switches;
    switches.read = true;
    switches.trace = trace != nullptr;
    if (fx == nullptr)
        return switches;
    switches.spawner = true;

    FxSwitchFields spawner{switches.set, switches.period, switches.distance, switches.scale, 0};
    fx_switch_fields_read(fx, spawner);
    switches.set = spawner.set;
    switches.period = spawner.period;
    switches.distance = spawner.distance;
    switches.scale = spawner.scale;

    FxSwitchFields seat{0, 0, 0.0f, 0.0f, -1};
    if (fx_switch_fields_read(fx, seat) == 5 && seat.set < 0) {
        switches.seat_forced = true;
        switches.seat = seat.seat;
    }
    return switches;
}

FxSwitches fx_switches_from_environment()
{
    return fx_switches_parse(std::getenv("GRAVELSTORM_FX"), std::getenv("GRAVELSTORM_FX_TRACE"));
}
