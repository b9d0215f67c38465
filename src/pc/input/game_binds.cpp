#include "pc/input/game_binds.h"

#include <cstdint>

#include "brindle/api/action_registry.h"
#include "brindle/api/binds_profile.h"

namespace {

struct ActionRow {
    std::int32_t id;
    const char* name;
    const char* category;
};

constexpr const char* kPadButtons = "Pad buttons";
constexpr const char* kSticksOnKeys = "Sticks on keys";
constexpr const char* kOther = "Other";
constexpr const char* kSticks = "Sticks";

// Ids 0 to 7 are the bits of the pad's button word, 8 to 15 its analog buttons.
constexpr ActionRow kBindsButtonActions[] = {
    {8, "A: jump, menu accept", kPadButtons},
    {9, "B: fire back weapon A, menu cancel", kPadButtons},
    {10, "X: camouflage", kPadButtons},
    {11, "Y: fire back weapon B", kPadButtons},
    {12, "Black: step right", kPadButtons},
    {13, "White: step left", kPadButtons},
    {14, "Left trigger: fire arm B", kPadButtons},
    {15, "Right trigger: fire arm A", kPadButtons},
    {6, "Left stick click: dash", kPadButtons},
    {7, "Right stick click: recentre view", kPadButtons},
    {4, "Start: pause, menu accept", kPadButtons},
    {5, "Back: menu cancel", kPadButtons},
    {0, "D-pad up: view nearer", kPadButtons},
    {1, "D-pad down: view farther", kPadButtons},
    {2, "D-pad left: previous view", kPadButtons},
    {3, "D-pad right: next view", kPadButtons},
    {16, "Move forward", kSticksOnKeys},
    {17, "Move back", kSticksOnKeys},
    {18, "Left stick left: turn or strafe", kSticksOnKeys},
    {19, "Left stick right: turn or strafe", kSticksOnKeys},
    {20, "Right stick up", kSticksOnKeys},
    {21, "Right stick down", kSticksOnKeys},
    {22, "Right stick left", kSticksOnKeys},
    {23, "Right stick right", kSticksOnKeys},
    {24, "Walk (hold with the move keys)", kSticksOnKeys},
    {25, "Skip conversation text", kOther},
    {26, "Turn the machine on a stand left", kOther},
    {27, "Turn the machine on a stand right", kOther},
};

constexpr ActionRow kAxes2d[] = {
    {0, "Left stick: move", kSticks},
    {1, "Right stick: aim", kSticks},
    {2, "Mouse aim (upper body)", kSticks},
};

constexpr ActionRow kAxes1d[] = {
    {0, "Left trigger", kPadButtons},
    {1, "Right trigger", kPadButtons},
    {2, "Wheel: view nearer and farther", kOther},
};

// Legacy input number, then action.
struct BindRow {
    std::int32_t input;
    std::int32_t action;
};

constexpr BindRow kPadButtonBinds[] = {
    {111, 8},  // south
    {112, 9},  // east
    {113, 10}, // west
    {114, 11}, // north
    {120, 13}, // left shoulder
    {121, 12}, // right shoulder
    {117, 4},  // start
    {115, 5},  // back
    {118, 6},  // left stick button
    {119, 7},  // right stick button
    {122, 0},  // D-pad up
    {123, 1},  // D-pad down
    {124, 2},  // D-pad left
    {125, 3},  // D-pad right
};

constexpr BindRow kKeyboardMouseButtonBinds[] = {
    {22, 16},  // W
    {18, 17},  // S
    {0, 18},   // A
    {3, 19},   // D
    {71, 24},  // left Ctrl
    {69, 6},   // left Shift
    {80, 8},   // Space
    {16, 13},  // Q
    {4, 12},   // E
    {2, 10},   // C
    {106, 14}, // mouse left
    {107, 15}, // mouse right
    {110, 9},  // mouse X2
    {109, 11}, // mouse X1
    {17, 9},   // R
    {5, 11},   // F
    {108, 7},  // mouse middle
    {25, 7},   // Z
    {29, 0},   // 3
    {30, 1},   // 4
    {27, 2},   // 1
    {28, 3},   // 2
    {78, 3},   // Tab
    {82, 4},   // Return
    {77, 5},   // Escape
    {81, 5},   // Backspace
    {65, 0},   // Up
    {66, 1},   // Down
    {67, 2},   // Left
    {68, 3},   // Right
    {87, 14},  // Page Up
    {88, 15},  // Page Down
    {23, 25},  // X
    {21, 26},  // V
    {1, 27},   // B
};

// Legacy numbers of the analog inputs in 1D and 2D binds.
constexpr std::int32_t kLeftTrigger = 0;
constexpr std::int32_t kRightTrigger = 1;
constexpr std::int32_t kMouseWheel = 2;
constexpr std::int32_t kLeftStick = 0;
constexpr std::int32_t kRightStick = 1;
constexpr std::int32_t kMouse = 2;

} // namespace

void build_game_action_registry(ActionRegistry& registry)
{
    for (const ActionRow& row : kBindsButtonActions)
        registry.add_button_action(row.id, row.name, row.category, 0);
    for (const ActionRow& row : kAxes2d)
        registry.add_axis_2d_action(row.id, row.name, row.category, 0);
    for (const ActionRow& row : kAxes1d)
        registry.add_axis_1d_action(row.id, row.name, row.category, 0);
}

void add_default_pad_binds(BindsProfile& profile)
{
    for (const BindRow& row : kPadButtonBinds)
        profile.add_button_bind(ButtonBind{row.input, row.action});
    profile.add_axis_2d_bind(Axis2dBind{kLeftStick, 0, 1.0f, 1.0f, 0.0f});
    profile.add_axis_2d_bind(Axis2dBind{kRightStick, 1, 1.0f, 1.0f, 0.0f});
    profile.add_axis_1d_bind(Axis1dBind{kLeftTrigger, 0, 1.0f, 0.0f});
    profile.add_axis_1d_bind(Axis1dBind{kRightTrigger, 1, 1.0f, 0.0f});
}

void add_default_keyboard_mouse_binds(BindsProfile& profile)
{
    for (const BindRow& row : kKeyboardMouseButtonBinds)
        profile.add_button_bind(ButtonBind{row.input, row.action});
    profile.add_axis_1d_bind(Axis1dBind{kMouseWheel, 2, 1.0f, 0.0f});
    profile.add_axis_2d_bind(Axis2dBind{kMouse, 2, 1.0f, 1.0f, 0.0f});
}
