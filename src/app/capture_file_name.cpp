#include "app/capture_file_name.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "pc/settings/launch_options.h"

namespace {

// Whether the frame is listed: decimal numbers separated by commas and white space; any
// other character ends the list.
bool frame_listed(const char* list, std::int32_t frame_number)
{
    const char* at = list;
    while (true) {
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(at, &end, 10);
        if (end == at)
            return false;
        if (errno == 0 && value == frame_number)
            return true;
        at = end;
        if (*at == ',')
            ++at;
        if (*at == '\0')
            return false;
    }
}

} // namespace

std::string capture_file_name(const LaunchOptions& options, std::int32_t frame_number, bool last_frame)
{
    if (options.capture_path.empty() || options.frames <= 0)
        return {};
    if (last_frame)
        return options.capture_path;
    const char* list = std::getenv("GRAVELSTORM_DEV_SHOTS");
    if (list == nullptr || *list == '\0' || !frame_listed(list, frame_number))
        return {};
    // Cut at the last ".png" wherever it stands, in a folder's name too.
    const std::string& path = options.capture_path;
    const std::size_t cut = std::min(path.rfind(".png"), path.size());
    return path.substr(0, cut) + "_" + std::to_string(frame_number) + ".png";
}
