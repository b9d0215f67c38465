/*
 * Checks how step_input_pack turns held keys and summed mouse movement into a StepInput record.
 * The records are written to a file as raw bytes and decoded by a Python script, so the byte
 * layout is judged from outside C++. The last test reads the fields directly, for mouse sums that
 * are not finite.
 */
#include "battle/run/step_input_pack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/run/fight_mouse_keys_event.h"
#include "battle/scene/fight_view.h"
#include "support/test_support.h"
#include "world/flow/step_input.h"

namespace {

struct PackCase {
    const char* name;
    std::vector<int> held; // FightKey flags set
    float mouse_x;
    float mouse_y;
    // Six header values, then -1 and the word clear, which are the same in every case.
    const char* decoded; // what Python's struct reads back
};

std::string pack_python_decode(const std::vector<StepInput>& inputs)
{
    // Declared before the pipe and so destroyed after it: pclose waits for Python to end while the
    // directory is still there.
    const qt_test::TempDir dir;
    const std::filesystem::path path = dir / "steps.bin";
    qt_test::write_file(path, std::string_view(reinterpret_cast<const char*>(inputs.data()),
                                               inputs.size() * sizeof(StepInput)));
    // The quotes keep a space in a path from splitting it into two shell arguments.
    const std::string command =
        std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_STEP_HEADER_DECODE + "' '" + path.string() + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // The text cannot match an expected decode, so a failed start shows up as a failed comparison.
    if (!pipe)
        return "no pipe";
    std::string output;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        output.append(buffer, got);
    return output;
}

// Struct format '<bbbBii': right - left, up - down, forward - back, fast, then the two
// mouse sums as angles (-2^20 per pixel, right and down negative).
TEST(StepInputPack, HeaderAsPythonsStructReadsIt)
{
    // A whole turn is 2^32 units, or 4096 pixels, so 1024 pixels down make a quarter turn, -2^30.
    // In the rounding case x comes to 1048577.5 and y to -1.5, giving 1048578 and -2; cutting off
    // the fraction would give 1048577 and -1. At 5000 pixels the product is 5242880000, past the
    // 32-bit limit.
    const PackCase cases[] = {
        {"nothing held", {}, 0.0f, 0.0f, "0 0 0 0 0 0 -1 clear"},
        {"A and D together", {kFightKeyLeft, kFightKeyRight}, 0.0f, 0.0f, "0 0 0 0 0 0 -1 clear"},
        {"A alone", {kFightKeyLeft}, 0.0f, 0.0f, "-1 0 0 0 0 0 -1 clear"},
        {"D alone", {kFightKeyRight}, 0.0f, 0.0f, "1 0 0 0 0 0 -1 clear"},
        {"forward, up and fast",
         {kFightKeyForward, kFightKeyUp, kFightKeyFast},
         0.0f,
         0.0f,
         "0 1 1 1 0 0 -1 clear"},
        {"back and down", {kFightKeyBack, kFightKeyDown}, 0.0f, 0.0f, "0 -1 -1 0 0 0 -1 clear"},
        {"half a pixel right", {}, 0.5f, 0.0f, "0 0 0 0 -524288 0 -1 clear"},
        {"a pixel up", {}, 0.0f, -1.0f, "0 0 0 0 0 1048576 -1 clear"},
        // Rounded half away from zero: 1.5 units either way.
        {"a pixel and a half-unit",
         {},
         -(1.0f + 1.5f / 1048576.0f),
         1.5f / 1048576.0f,
         "0 0 0 0 1048578 -2 -1 clear"},
        {"a quarter turn down", {}, 0.0f, 1024.0f, "0 0 0 0 0 -1073741824 -1 clear"},
        // Beyond the 32-bit range the angle saturates.
        {"5000 pixels left", {}, -5000.0f, 0.0f, "0 0 0 0 2147483647 0 -1 clear"},
        {"5000 pixels right", {}, 5000.0f, 0.0f, "0 0 0 0 -2147483648 0 -1 clear"},
    };
    std::vector<StepInput> inputs;
    std::string expected;
    for (const PackCase& c : cases) {
        FightView view;
        for (int key : c.held)
            view.keys[key] = 1;
        view.mouse_dx = c.mouse_x;
        view.mouse_dy = c.mouse_y;
        // Packing starts afresh, whatever the record held.
        StepInput input = step_input_cleared();
        // Junk that packing must remove. Cases without sideways movement expect a yaw of 0, so the
        // angle has to be stored over the old value, not added to it.
        input.pads[1].held = 0x5a5a;
        input.command_flags = 0x5a5a5a5au;
        input.cam_yaw = 0x5a5a5a5a;
        step_input_pack(input, view);
        EXPECT_EQ(view.mouse_dx, 0.0f) << c.name;
        EXPECT_EQ(view.mouse_dy, 0.0f) << c.name;
        inputs.push_back(input);
        expected += std::string(c.decoded) + "\n";
    }
    // Python runs once for all cases and the lines are compared as one text, so records and
    // expected lines must be appended in the same order.
    EXPECT_EQ(pack_python_decode(inputs), expected);
}

// The sums are consumed: a frame's second step turns by nothing, while the keys stay.
TEST(StepInputPack, SecondStepOfAFrameGetsNoMouse)
{
    FightView view;
    view.keys[kFightKeyForward] = 1;
    view.mouse_dx = 0.5f;
    // The step order shows in the output: the first line carries the half pixel as -524288, the
    // second a 0.
    std::vector<StepInput> inputs(2);
    step_input_pack(inputs[0], view);
    step_input_pack(inputs[1], view);
    EXPECT_EQ(pack_python_decode(inputs), "0 0 1 0 -524288 0 -1 clear\n0 0 1 0 0 0 -1 clear\n");
}

TEST(StepInputPack, NotANumberTurnsByNothing)
{
    FightView view;
    // Converting NaN or infinity to an integer is undefined in C++, so packing has to settle both
    // before the cast.
    view.mouse_dx = std::numeric_limits<float>::quiet_NaN();
    view.mouse_dy = std::numeric_limits<float>::infinity();
    StepInput input;
    step_input_pack(input, view);
    EXPECT_EQ(input.cam_yaw, 0);
    // Down is negative, so an infinite movement down ends at the lowest 32-bit value, just as a
    // finite one out of range does.
    EXPECT_EQ(input.cam_pitch, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(input.scene_text_ack, kNoSceneTextAck);
}

} // namespace
