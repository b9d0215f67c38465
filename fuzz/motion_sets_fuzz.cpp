// The motion family's builders over the input as one motion set: the curve writer at
// cursors the first eight bytes name, then the whole set. Cursors advance by the curve's
// full size and ok tells whether every read stayed inside; a set's text is balanced, held
// to a size its counts give, and read back whole by the cook, or the set is refused.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cook/readers/motion_reader.h"
#include "extract/motion/motion.h"
#include "extract/motion/motion_curve_text.h"
#include "fuzz_check.h"
#include "fuzz_quiet.h"
#include "fuzz_support.h"
#include "packs/motion_set.h"

namespace {

// Past this the text of one set can pass tens of megabytes (every track of every clip may
// name nine curves of 8,191 keys), which slows the run without reaching new code.
constexpr std::size_t kMotionFuzzMaxInput = 64;

// One curve's longest text: the widest kind, 8,191 times of five digits and 3 x 8,191 + 1
// values of fifteen characters, each after a blank.
constexpr std::uint64_t kMotionFuzzCurveText = 64 + 8191 * 6 + (3 * 8191 + 1) * 16;

std::uint32_t motion_fuzz_u32(const std::vector<std::uint8_t>& bytes, std::uint64_t at)
{
    std::uint32_t value = 0;
    if (at + 4 <= bytes.size()) {
        std::memcpy(&value, bytes.data() + at, 4);
    }
    return value;
}

void check_curve(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t key = motion_fuzz_u32(bytes, 0) % (bytes.size() + 8);
    std::uint32_t value = motion_fuzz_u32(bytes, 4) % (bytes.size() + 8);
    const std::uint32_t key_before = key;
    const std::uint32_t value_before = value;
    bool ok = true;
    const std::string text = extract::write_motion_curve_at(bytes, key, value, ok, -1.0f);
    CHECK(qt_fuzz::parens_balanced(text));
    if (key_before == 0) {
        CHECK(text == "(none)" && key == 0 && value == value_before && ok);
        return;
    }
    std::uint16_t header = 0;
    const bool header_ok = std::uint64_t{key_before} + 2 <= bytes.size();
    if (header_ok) {
        std::memcpy(&header, bytes.data() + key_before, 2);
    }
    const std::uint32_t kind = header & extract::kMotionCurveKindMask;
    const std::uint32_t n = header & extract::kMotionCurveCountMask;
    const std::uint32_t times = kind != 0 ? n : 0;
    const std::uint32_t count = extract::motion_curve_value_count(kind, n);
    CHECK(key == key_before + 2 + 2 * times);
    CHECK(value == value_before + 4 * count);
    const bool times_ok = std::uint64_t{key_before} + 2 + 2 * std::uint64_t{times} <= bytes.size();
    const bool values_ok =
        count == 0 || std::uint64_t{value_before} + 4 * std::uint64_t{count} <= bytes.size();
    CHECK(ok == (header_ok && times_ok && values_ok));
    CHECK(text.size() <= kMotionFuzzCurveText);

    // ok, once cleared, stays cleared through a clean read.
    bool cleared = false;
    std::uint32_t again_key = key_before;
    std::uint32_t again_value = value_before;
    CHECK(extract::write_motion_curve_at(bytes, again_key, again_value, cleared, -1.0f) == text);
    CHECK(!cleared);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMotionFuzzMaxInput) {
        return 0;
    }
    const std::vector<std::uint8_t> bytes(data, data + size);
    check_curve(bytes);

    extract::MotionSetText set;
    bool written = false;
    {
        const qt_fuzz::QuietOutput quiet;
        written = extract::write_motion_set(bytes, 7, "fuzz", set);
    }
    if (size == 392 || size < 12) {
        CHECK(!written && set.text.empty());
        return 0;
    }
    if (!written) {
        // Refused: its clips' track records pass its bytes.
        CHECK(set.text.empty() && set.warnings == 1);
        return 0;
    }
    CHECK(set.warnings >= 0);
    CHECK(set.slots <= size);
    CHECK(set.clips <= set.slots && set.clips <= size / 4);
    const std::uint64_t tracks = size / 16;
    const std::uint64_t track_text = 200 + 9 * (16 + kMotionFuzzCurveText);
    const std::uint64_t bound = 256 + 12 * std::uint64_t{set.slots} + set.clips * (24 + tracks * track_text);
    CHECK(set.text.size() <= bound);
    CHECK(set.text.rfind(";; motion set 7 (fuzz), port frame", 0) == 0);
    CHECK(set.text.size() >= 2 && set.text.compare(set.text.size() - 2, 2, ")\n") == 0);
    CHECK(qt_fuzz::parens_balanced(set.text));

    // The cook takes every file the family writes.
    const std::string path = qt_fuzz::scratch_folder() + "/0007_fuzz.sexp";
    qt_fuzz::write_plain(path, set.text);
    MotionSet cooked;
    std::string error;
    CHECK(cook_motion_clips(path, cooked, error));
    CHECK(cooked.clips.size() <= set.clips);
    return 0;
}
