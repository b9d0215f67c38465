#pragma once

#include <string_view>

struct FrontEnd;
struct TalkPlayer;
struct TalkScript;
struct Ui;

// The flags a talk run inside a menu screen starts with: the skip chord is not its
// business, and it lays its text out by the screen metrics.
inline constexpr unsigned kScreenTalkFlags = 0x80000002u;

// Compiles talk script name with the Ui's font into script and restarts player on it
// (seed the Ui tick + 1). False, with "script NAME: REASON" on standard error, when it
// does not compile; false without a word for an empty name. On false the player is left
// as it was. The front end is not used.
bool run_screen_script(FrontEnd& owner, Ui& ui, TalkScript& script, TalkPlayer& player,
                       std::string_view name);

// One update of a screen's running talk with no input: the front end's talk context takes
// the screen's clock and cadence, the talk draws into the Ui's draw list and its sound
// events play as bank-0 menu sounds in order.
void ui_step_screen_talk(FrontEnd& front_end, Ui& ui, const TalkScript& script, TalkPlayer& player);
