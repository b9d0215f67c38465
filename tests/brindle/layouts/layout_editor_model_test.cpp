// Random input scripts through the layout editor core beside an independent numpy
// float32 model of it: objects, selection and stack sizes must agree on every frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "brindle/layouts/layout_editor.h"
#include "support/test_support.h"

namespace {

// Floats cross to the model and back as the decimal value of their 32 bits, so no digits are lost
// in printing and the comparison is exact to the last bit. The memcpy reads the bits without
// breaking the aliasing rules.
std::uint32_t model_bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Depends only on the object count, so the model can reach the same id without sharing a random
// source: with 5 objects it gives 1005.
std::int32_t model_paste_id(const UiLayout& layout, void*)
{
    return 1000 + static_cast<std::int32_t>(layout.objects.size());
}

// One line per frame, compared as text with the model's line, so the words, spacing and field
// order must match what the model prints. The selection is written in its stored order, so a
// different order also counts as a mismatch.
std::string model_state(const LayoutEditorState& state, const UiLayout& layout)
{
    std::ostringstream out;
    out << "objs";
    for (const UiLayoutObject& o : layout.objects)
        out << ' ' << o.id << ' ' << model_bits(o.x) << ' ' << model_bits(o.y) << ' ' << model_bits(o.w)
            << ' ' << model_bits(o.h);
    out << " sel";
    for (std::int32_t index : state.selection)
        out << ' ' << index;
    out << " stacks " << state.undo_stack.size() << ' ' << state.redo_stack.size();
    return out.str();
}

// Feeds the script to the model through the shell and returns its output lines. A pipe that cannot
// be opened gives an empty list, which the caller notices by the count.
std::vector<std::string> model_run(const std::filesystem::path& script)
{
    const std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_LAYOUT_EDITOR_MODEL +
                                "' < '" + script.string() + "'";
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    std::string line;
    char buffer[4096];
    // One read returns at most 4095 characters, so a long state line arrives in pieces and is
    // joined until its newline. Text after the last newline is not returned.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            lines.push_back(line);
            line.clear();
        }
    }
    ::pclose(pipe);
    return lines;
}

TEST(LayoutEditorModel, RandomScriptsAgreeWithTheFloat32Model)
{
    qt_test::TempDir dir;
    // The fixed seed repeats the same scripts, so a failing script and frame number can be met
    // again. Adding or moving a draw changes everything generated after it.
    std::mt19937 random(20261217);
    const auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); };
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    for (int script = 0; script < 12; ++script) {
        SCOPED_TRACE(script);
        // The view has an offset and unequal sides, so mixing up the axes or forgetting the origin
        // shows up as a difference.
        const float vx = 10.0f, vy = 20.0f, vw = 640.0f, vh = 480.0f;
        UiLayout layout;
        LayoutEditorState state;
        state.snap = chance(50);
        state.grid_step = chance(50) ? 0.05f : 0.01f;
        std::ostringstream text;
        text << "view " << model_bits(vx) << ' ' << model_bits(vy) << ' ' << model_bits(vw) << ' '
             << model_bits(vh) << "\nsnap " << (state.snap ? 1 : 0) << ' ' << model_bits(state.grid_step)
             << '\n';
        const int objects = 2 + static_cast<int>(random() % 6);
        for (int o = 0; o < objects; ++o) {
            // On the grid at times, so snapping and guides meet exact values too.
            const float x = chance(30) ? 0.05f * static_cast<float>(random() % 16) : unit() * 0.8f;
            const float y = chance(30) ? 0.05f * static_cast<float>(random() % 16) : unit() * 0.8f;
            // The braces evaluate from left to right, so the width is drawn before the height.
            const UiLayoutObject object{o + 1, "", x, y, 0.05f + unit() * 0.3f, 0.05f + unit() * 0.3f};
            layout.objects.push_back(object);
            text << "object " << object.id << ' ' << model_bits(object.x) << ' ' << model_bits(object.y)
                 << ' ' << model_bits(object.w) << ' ' << model_bits(object.h) << '\n';
        }
        // Records the opening state before the first frame, so undo has a base. The stack sizes
        // are compared too, so the model has to begin with the same entry.
        layout_editor_push_snapshot(state, layout);
        std::vector<std::string> ours;
        bool down = false;
        float px = 0.0f, py = 0.0f;
        for (int frame = 0; frame < 80; ++frame) {
            // A press aims at an object's edge, corner or body most of the time.
            if (!down && chance(40) && !layout.objects.empty()) {
                const UiLayoutObject& o = layout.objects[random() % layout.objects.size()];
                // Start, middle and end on each axis make nine targets: four corners, four edges
                // and the body.
                const float fx[] = {o.x, o.x + o.w * 0.5f, o.x + o.w};
                const float fy[] = {o.y, o.y + o.h * 0.5f, o.y + o.h};
                px = vx + fx[random() % 3] * vw;
                py = vy + fy[random() % 3] * vh;
                down = true;
            } else if (down && chance(70)) {
                // Moves by up to 40 pixels each way while the button is held.
                px += (unit() - 0.5f) * 80.0f;
                py += (unit() - 0.5f) * 80.0f;
            } else {
                // A held button is released here, and a free one is pressed in 30 of 100 cases.
                // The pointer jumps anywhere in the view at the same time, so a release can come
                // far from the last drag position.
                down = !down && chance(30);
                px = vx + unit() * vw;
                py = vy + unit() * vh;
            }
            LayoutEditorInput input;
            input.pointer_x = px;
            input.pointer_y = py;
            input.pointer_down = down;
            input.ctrl = chance(15);
            input.shift = chance(10);
            input.undo = chance(6);
            input.redo = chance(5);
            input.delete_selection = chance(3);
            input.copy = chance(5);
            input.paste = chance(4);
            if (chance(8))
                input.nudge_x = chance(50) ? 0.01f : -0.05f;
            if (chance(8))
                input.nudge_y = chance(50) ? 0.05f : -0.01f;
            input.id_function = model_paste_id;
            // Written before the update, as the frame's input alone. The flags below go out in a
            // fixed order that the model has to read back in the same order.
            text << "frame " << model_bits(px) << ' ' << model_bits(py);
            for (bool flag : {input.pointer_down, input.ctrl, input.shift, input.undo, input.redo,
                              input.delete_selection, input.copy, input.paste})
                text << ' ' << (flag ? 1 : 0);
            text << ' ' << model_bits(input.nudge_x) << ' ' << model_bits(input.nudge_y) << '\n';
            layout_editor_update(state, layout, input, vx, vy, vw, vh);
            ours.push_back(model_state(state, layout));
        }
        const std::filesystem::path path = dir.path() / ("script" + std::to_string(script) + ".txt");
        qt_test::write_file(path, text.str());
        const std::vector<std::string> model = model_run(path);
        // Must come before the loop, which indexes the model's lines by our frame numbers.
        ASSERT_EQ(model.size(), ours.size()) << "the model did not run";
        for (std::size_t frame = 0; frame < ours.size(); ++frame)
            ASSERT_EQ(ours[frame], model[frame]) << "frame " << frame;
    }
}

} // namespace
