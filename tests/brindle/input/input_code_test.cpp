/*
 * Checks the two ways of naming an input: an encoded form that packs kind, device and code into 32
 * bits, and the legacy numbers 0 to 131 that are looked up in a table. The first tests pack values
 * and unpack them again, the middle ones probe the legacy table, and the last sends both forms
 * through the resolvers for buttons, 1D axes and sticks. The resolvers agree on an encoded code
 * but read the same legacy number differently, so a legacy number means nothing without its query.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>

#include "brindle/api/input_code.h"
#include "brindle/api/input_code_resolve.h"
#include "brindle/input/legacy_input_table.h"

namespace {

struct MakeCase {
    std::int32_t kind, device, code;
    InputCode expected;
};

TEST(InputCode, MakeInputCodeTable)
{
    // Bit 29 marks an encoded code, the kind starts at bit 26, the device fills bits 16 to 25 and
    // the code the low 16. Kind 2 on device 3 is 0x20000000 + 0x08000000 + 0x00030000 =
    // 0x28030000, and device -1 masks to 0x3FF.
    const MakeCase cases[] = {
        {0, -1, 4, 0x23FF0004u},      // key A, any keyboard
        {1, -1, 1, 0x27FF0001u},      // left mouse button, any mouse
        {2, 3, 0, 0x28030000u},       // pad button 0 on device 3
        {2, 1024, 7, 0x28000007u},    // device 1024 keeps its low 10 bits: device 0
        {2, 1023, 7, 0x2BFF0007u},    // 1023 is the any-device index itself
        {0, 0, 0x12345, 0x20002345u}, // the code keeps its low 16 bits
    };
    for (const MakeCase& c : cases) {
        EXPECT_EQ(make_input_code(c.kind, c.device, c.code), c.expected)
            << std::hex << c.kind << " " << c.device << " " << c.code;
    }
    // A stick packs two axis numbers, x in the low byte and y in the byte above. Each keeps 8
    // bits, so 0x102 and 0x203 shrink to 2 and 3 and give 0x0302.
    EXPECT_EQ(make_stick_code(2, -1, 0, 1), 0x2BFF0100u);
    EXPECT_EQ(make_stick_code(2, 5, 0x102, 0x203), 0x28050302u);
}

TEST(InputCode, DecodesWhatItMakes)
{
    // Bits lost in packing do not come back: device 1024 is read as device 0.
    const InputCode code = make_input_code(2, 1024, 9);
    EXPECT_TRUE(input_code_is_encoded(code));
    EXPECT_EQ(input_code_kind(code), 2);
    EXPECT_EQ(input_code_device(code), 0);
    EXPECT_EQ(input_code_code(code), 9);

    // The all-ones device index reads back as kAnyInputDevice, which leaves 1022, used below, as
    // the highest device that can be named on its own.
    const InputCode any = make_input_code(1, -1, 5);
    EXPECT_EQ(input_code_device(any), kAnyInputDevice);

    const InputCode stick = make_stick_code(2, 1022, 2, 3);
    EXPECT_EQ(input_code_device(stick), 1022);
    EXPECT_EQ(input_code_stick_x(stick), 2);
    EXPECT_EQ(input_code_stick_y(stick), 3);
}

TEST(InputCode, LegacyButtonNumbers)
{
    struct Row {
        std::int64_t number;
        std::int32_t kind, code;
    };
    // Spot rows of every block, including each block's first and last number.
    const Row rows[] = {
        {0, 0, 4},   {22, 0, 26},  {25, 0, 29},  {26, 0, 39},  {27, 0, 30},   {35, 0, 38},
        {36, 0, 58}, {47, 0, 69},  {48, 0, 98},  {49, 0, 89},  {57, 0, 97},   {58, 0, 99},
        {59, 0, 84}, {64, 0, 103}, {65, 0, 82},  {68, 0, 79},  {69, 0, 225},  {76, 0, 231},
        {77, 0, 41}, {82, 0, 40},  {83, 0, 73},  {88, 0, 78},  {89, 0, 70},   {91, 0, 72},
        {92, 0, 45}, {97, 0, 51},  {102, 0, 56}, {103, 0, 83}, {105, 0, 118}, {106, 1, 1},
        {107, 1, 4}, {108, 1, 2},  {109, 1, 8},  {110, 1, 16}, {111, 2, 0},   {131, 2, 20},
    };
    for (const Row& row : rows) {
        // A legacy number carries no device, so each row must resolve to any device. The mouse
        // rows hold button masks, not indices, and put right (4) before middle (2).
        const std::optional<ResolvedInput> found = find_legacy_input(row.number);
        ASSERT_TRUE(found.has_value()) << row.number;
        EXPECT_EQ(*found, (ResolvedInput{row.kind, kAnyInputDevice, row.code})) << row.number;
    }
    EXPECT_FALSE(find_legacy_input(132).has_value());
    EXPECT_FALSE(find_legacy_input(-1).has_value());
}

TEST(InputCode, LegacyKeysAreDistinctScancodes)
{
    // A set drops repeats, so a scancode entered under two numbers would pull the count below 106.
    std::set<std::int32_t> keys;
    for (const ResolvedInput& entry : legacy_input_table())
        if (entry.kind == kInputKindKeyboard)
            keys.insert(entry.code);
    EXPECT_EQ(keys.size(), 106u);
}

TEST(InputCode, ResolveForEachKindOfQuery)
{
    // 0 is the A key, the left trigger or the left stick, by the list the bind sits in.
    EXPECT_EQ(resolve_button_input(0), (ResolvedInput{0, -1, 4}));
    EXPECT_EQ(resolve_axis_1d_input(0), (ResolvedInput{2, -1, 4}));
    EXPECT_EQ(resolve_stick_input(0), (ResolvedInput{2, -1, 0x0100}));

    EXPECT_EQ(resolve_button_input(22), (ResolvedInput{0, -1, 26})); // W
    EXPECT_FALSE(resolve_button_input(132).has_value());
    EXPECT_EQ(resolve_axis_1d_input(1), (ResolvedInput{2, -1, 5}));
    EXPECT_EQ(resolve_axis_1d_input(2), (ResolvedInput{1, -1, 0}));
    EXPECT_FALSE(resolve_axis_1d_input(3).has_value());
    // The packed axes show which stick is meant: 0x0302 is x on axis 2 and y on axis 3.
    EXPECT_EQ(resolve_stick_input(1), (ResolvedInput{2, -1, 0x0302}));
    EXPECT_EQ(resolve_stick_input(2), (ResolvedInput{1, -1, 0x0100}));
    EXPECT_FALSE(resolve_stick_input(3).has_value());

    // Encoded codes decode alike for every query, unknown kinds included.
    const InputCode pad = make_input_code(2, 7, 3);
    EXPECT_EQ(resolve_button_input(pad), (ResolvedInput{2, 7, 3}));
    EXPECT_EQ(resolve_axis_1d_input(pad), (ResolvedInput{2, 7, 3}));
    EXPECT_EQ(resolve_stick_input(make_input_code(5, -1, 1)), (ResolvedInput{5, -1, 1}));
}

} // namespace
