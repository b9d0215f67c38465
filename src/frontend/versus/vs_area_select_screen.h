#pragma once

#include <cstdint>
#include <span>

#include "frontend/screen_head.h"
#include "ui/pointer/sprite_rect.h"

struct FrontEnd;
struct Ui;
struct VsEntry;

// The versus set-up screen's per-screen record; everything it keeps lives in the FrontEnd's
// VsEntry, which outlives the state.
struct VsAreaSelectScreen : ScreenHead {};

// The screen's steps.
inline constexpr std::int32_t kVsStepEntry = 0;
inline constexpr std::int32_t kVsStepFreshJoin = 5;
inline constexpr std::int32_t kVsStepLoadMachines = 6;
inline constexpr std::int32_t kVsStepAreaSetUp = 7;
inline constexpr std::int32_t kVsStepToFight = 8;
inline constexpr std::int32_t kVsStepJoinIntro = 9;
inline constexpr std::int32_t kVsStepAreaPick = 10;
inline constexpr std::int32_t kVsStepJoining = 11;
inline constexpr std::int32_t kVsStepMachineIntro = 12;
inline constexpr std::int32_t kVsStepMachineChoice = 13;
inline constexpr std::int32_t kVsStepBackToMachines = 14;

// The versus set-up state: seats join with their devices, pick machines and an area, and
// the fight is handed to the battle state.
void vs_area_select_enter(FrontEnd& front_end, Ui& ui);
void vs_area_select_update(FrontEnd& front_end, Ui& ui);
void vs_area_select_leave(FrontEnd& front_end, Ui& ui);
// The state's exits: 1 the fight (state 6); any other ends the versus game (versus_active
// cleared, the keyboard and mouse back on seat 0) and goes to the title return (40).
// False for other states.
bool vs_area_select_exit(FrontEnd& front_end, std::int32_t state, std::int32_t exit_index,
                         std::int32_t& next);

// Changes step: the timer to 0, the sub-step to 1 for the joining and machine choice, else 0.
void vs_set_step(VsEntry& vs, std::int32_t step);
// The intro title's scale at a timer: growing over 15 updates, then held, then shrinking
// from 75 on.
float vs_intro_scale(std::int32_t t);
// Shows a seat's status plate or its no-device plate, by whether it is available.
void vs_seat_status_show(FrontEnd& front_end, std::int32_t seat, bool machine_choice);
// Reads the kept machines again and starts every panel's list afresh.
void vs_machines_load(FrontEnd& front_end);
// The machine choice's sub-steps (step 13).
void vs_entry_update(FrontEnd& front_end, Ui& ui);
// Sets a panel element's state: an opening or shown element is not opened again, and a
// closing or hidden one not closed.
void vs_element_set(VsEntry& vs, std::int32_t seat, std::int32_t element, std::int32_t state);
// Advances every panel's element animations by one update.
void vs_elements_step(VsEntry& vs);
// The closing of the panels at their timer stamps: every element, or the inner ones only.
void vs_panels_close_all(VsEntry& vs, std::int32_t timer);
void vs_panels_close_inner(VsEntry& vs, std::int32_t timer);

// Whether a joined seat acts this update (joined, not latched).
bool vs_seat_acts(const FrontEnd& front_end, std::int32_t seat);
// A seat's accept: its pad's A or Start, or for the keyboard seat a left click (inside rect
// when one is given); back likewise with B or Back, or a right click.
bool vs_seat_accept(const FrontEnd& front_end, const Ui& ui, std::int32_t seat, const SpriteRect* rect);
bool vs_seat_back(const FrontEnd& front_end, const Ui& ui, std::int32_t seat);
// For the keyboard seat the rectangle under a moving or clicking pointer, else -1.
std::int32_t vs_seat_pointer_item(const FrontEnd& front_end, const Ui& ui, std::int32_t seat,
                                  std::span<const SpriteRect> rects);
// The yes/no question's answers: -1 none yet, 0 yes, 1 no.
std::int32_t vs_question_input(FrontEnd& front_end, Ui& ui);
