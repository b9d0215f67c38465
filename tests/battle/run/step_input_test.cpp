/*
 * Pins the memory layout of StepInput by copying it into raw bytes: 268 in all, zero when cleared
 * apart from one field, with a sample of fields checked for offset and byte order. Both tests read
 * through the same helper, so they judge the object as stored bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "world/flow/step_input.h"

namespace {

// offset must be below sizeof(StepInput), as it indexes the copy without a check.
std::uint8_t byte_at(const StepInput& input, std::size_t offset)
{
    std::uint8_t bytes[sizeof(StepInput)];
    std::memcpy(bytes, &input, sizeof bytes);
    return bytes[offset];
}

TEST(StepInput, ClearedIsZeroExceptTheSceneTextAck)
{
    const StepInput input = step_input_cleared();
    ASSERT_EQ(sizeof input, 268u);
    for (std::size_t i = 0; i < sizeof input; ++i) {
        // Bytes 260 to 263 hold scene_text_ack, whose cleared value has every bit set.
        const std::uint8_t want = (i >= 260 && i < 264) ? 0xFF : 0x00;
        EXPECT_EQ(byte_at(input, i), want) << "byte " << i;
    }
}

// Each field written alone lands at its recorded offset, little-endian.
TEST(StepInput, FieldsSitAtTheirRecordedOffsets)
{
    struct Case {
        const char* name;
        void (*set)(StepInput&);
        std::size_t offset;
        std::uint8_t first_byte;
    };
    // Pads start at 12 with 54 bytes per seat, so held of seat 2 is at 12 + 108 + 4 = 124. The
    // aims follow at 12 + 4 * 54 = 228, 8 bytes per seat.
    const Case cases[] = {
        {"cam_side", [](StepInput& s) { s.cam_side = -1; }, 0, 0xFF},
        {"cam_rise", [](StepInput& s) { s.cam_rise = 1; }, 1, 0x01},
        {"cam_forward", [](StepInput& s) { s.cam_forward = -1; }, 2, 0xFF},
        {"cam_fast", [](StepInput& s) { s.cam_fast = 1; }, 3, 0x01},
        {"cam_yaw", [](StepInput& s) { s.cam_yaw = 0x11223344; }, 4, 0x44},
        {"cam_pitch", [](StepInput& s) { s.cam_pitch = 0x55667788; }, 8, 0x88},
        {"seat 0 connected", [](StepInput& s) { s.pads[0].connected = 1; }, 12, 0x01},
        {"seat 2 held", [](StepInput& s) { s.pads[2].held = 0x0110; }, 12 + 54 * 2 + 4, 0x10},
        {"seat 3 second stick x", [](StepInput& s) { s.pads[3].right_x = 0x0203; }, 12 + 54 * 3 + 38, 0x03},
        {"seat 1 aim x", [](StepInput& s) { s.aim[1].a = 0x0A0B0C0D; }, 228 + 8, 0x0D},
        {"seat 3 aim y", [](StepInput& s) { s.aim[3].b = 0x01020304; }, 228 + 24 + 4, 0x04},
        {"scene_text_ack", [](StepInput& s) { s.scene_text_ack = 0x7F000012; }, 260, 0x12},
        {"command_flags", [](StepInput& s) { s.command_flags = 0x80000021u; }, 264, 0x21},
    };
    for (const Case& c : cases) {
        // Zeroed rather than cleared: the 0xFF bytes of a cleared scene_text_ack would count as
        // stray bytes below command_flags.
        StepInput input{};
        c.set(input);
        EXPECT_EQ(byte_at(input, c.offset), c.first_byte) << c.name;
        std::size_t nonzero = 0;
        // Bytes above the offset are left out, since a multi-byte value fills some of them.
        for (std::size_t i = 0; i < c.offset; ++i)
            nonzero += byte_at(input, i) != 0 ? 1 : 0;
        EXPECT_EQ(nonzero, 0u) << c.name << " wrote below its offset";
    }
}

} // namespace
