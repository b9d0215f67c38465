#pragma once

#include <cstdint>
#include <vector>

// What a setup button does; the values are the buttons' identities.
enum SetupAction : std::int32_t {
    kSetupBrowse = 0,
    kSetupFolder = 1,
    kSetupQuit = 2,
    kSetupCancel = 3,
    kSetupYes = 4,
    kSetupNo = 5,
};

// One button of the frame, in logical units.
struct SetupButton {
    std::int32_t action = kSetupBrowse;
    const char* label = "";
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

inline constexpr float kSetupButtonWidth = 260.0f;
inline constexpr float kSetupButtonHeight = 66.0f;
inline constexpr float kSetupButtonTop = 664.0f;

// The buttons a job state shows: the drop zone's three, CANCEL while working, YES and NO
// for the question, none while the data is ready.
std::vector<SetupButton> setup_buttons_for(int job_state, bool asking_consent);
// Whether the point is on the button, its edges included.
bool setup_button_contains(const SetupButton& button, float x, float y);
