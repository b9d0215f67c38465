// Reads the input as a battle input script and replays it for a bounded number of ticks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/viewer/battle_input_script.h"
#include "fuzz_support.h"
#include "world/flow/step_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qt_fuzz::scratch_folder() + "/pad.txt";
    qt_fuzz::write_plain(path, std::string_view(reinterpret_cast<const char*>(data), size));
    InputScript script;
    std::string error;
    if (!read_input_script(script.lines, path, error)) {
        return 0;
    }
    SeatPad pad;
    for (int tick = 0; tick < 4096 && std::size_t(script.line) < script.lines.size(); ++tick) {
        input_script_step(pad, script);
    }
    return 0;
}
