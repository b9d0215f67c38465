// Reads a route of up to four files (the input cut at NUL bytes into r0.txt .. r3.txt,
// which may include one another) and checks every accepted action against the button
// expression reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/route_runner.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = qt_fuzz::scratch_folder() + "/route";
    const auto parts = qt_fuzz::split_at_nul(data, size, 4);
    for (std::size_t i = 0; i < 4; ++i) {
        qt_fuzz::write_plain(folder + "/r" + std::to_string(i) + ".txt", i < parts.size() ? parts[i] : "");
    }
    RouteRunner route;
    std::string error;
    const bool read = read_route_file(route, folder + "/r0.txt", error);
    if (read != error.empty() || route.steps.size() > kRouteLinesMax) {
        __builtin_trap();
    }
    for (const RouteStep& step : route.steps) {
        std::uint32_t bits = 0;
        (void)parse_pad_buttons(step.action, bits);
        if (step.label.empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
