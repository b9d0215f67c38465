/*
 * Picks the row of buttons that fits the current state and tests a point against one of them; they
 * share one top, width and height, so only action, label and x differ.
 */
#include "setup/first_run/setup_button.h"

#include "setup/first_run/setup_work.h"

namespace {

SetupButton setup_button_at(std::int32_t action, const char* label, float x)
{
    return SetupButton{action, label, x, kSetupButtonTop, kSetupButtonWidth, kSetupButtonHeight};
}

} // namespace

std::vector<SetupButton> setup_buttons_for(int job_state, bool asking_consent)
{
    // The question comes first, so it replaces even CANCEL while work runs.
    if (asking_consent)
        return {setup_button_at(kSetupYes, "YES", 362.0f), setup_button_at(kSetupNo, "NO", 658.0f)};
    if (setup_work_running(job_state))
        return {setup_button_at(kSetupCancel, "CANCEL", 510.0f)};
    if (job_state == kSetupWorkDone)
        return {};
    // 260 wide and 34 apart, the three span 216 to 1064, centred in 1280.
    return {setup_button_at(kSetupBrowse, "BROWSE...", 216.0f),
            setup_button_at(kSetupFolder, "FOLDER...", 510.0f), setup_button_at(kSetupQuit, "QUIT", 804.0f)};
}

bool setup_button_contains(const SetupButton& button, float x, float y)
{
    return x >= button.x && x <= button.x + button.width && y >= button.y && y <= button.y + button.height;
}
