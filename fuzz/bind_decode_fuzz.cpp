// Reads the input as a run of bind codes, four bytes each, as the user's binds file hands
// them over: a code the decoder takes names a key, a mouse button or a pad button of one
// device or of any, and an encoded one comes back the same through the encoder.
#include <cstddef>
#include <cstdint>

#include "brindle/api/input_code.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "pc/input/bind_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qt_fuzz::FuzzBytes bytes{data, size};
    while (bytes.more()) {
        const std::int32_t code = bytes.word();
        DecodedInput input;
        input.kind = 0xEE;
        input.device = 0x12345;
        input.code = 0x54321;
        if (!decode_bind(code, input)) {
            // A refused code leaves the record as it was.
            CHECK(input.kind == 0xEE && input.device == 0x12345 && input.code == 0x54321);
            continue;
        }
        CHECK(input.kind <= kInputKindGamepad);
        CHECK(input.device == kAnyInputDevice ||
              (input.device >= 0 && input.device < kInputCodeAnyDeviceIndex));
        if (input.kind == kInputKindMouse)
            CHECK(input.code >= 1 && input.code <= 16);
        else
            CHECK(input.code >= 0 && input.code <= static_cast<std::int32_t>(kInputCodeCodeMask));
        if (!input_code_is_encoded(static_cast<InputCode>(code)))
            continue;
        // The lowest button of a mouse mask is the one it names.
        const std::int32_t field = input.kind == kInputKindMouse ? 1 << (input.code - 1) : input.code;
        DecodedInput again;
        CHECK(
            decode_bind(static_cast<std::int32_t>(make_input_code(input.kind, input.device, field)), again));
        CHECK(again.kind == input.kind && again.device == input.device && again.code == input.code);
    }
    return 0;
}
