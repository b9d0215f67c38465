// Reads the input as a stored pad calibration text: one the reader takes must be valid
// and come back the same through its own text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "pc/pads/pad_calibration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<PadCalibration> record = parse_pad_calibration(text);
    if (!record) {
        return 0;
    }
    const std::optional<PadCalibration> again = parse_pad_calibration(pad_calibration_text(*record));
    if (!pad_calibration_valid(*record) || !again || again->values != record->values) {
        __builtin_trap();
    }
    return 0;
}
