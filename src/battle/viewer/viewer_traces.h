#pragma once

#include <cstdint>
#include <string>

struct World;

// The name of a computer pilot's sub-state, "?" past the last one.
const char* ai_state_name(int index);
// Fighter 0's step line: state, motion, position, velocity, heading and contact.
std::string step_trace_line(const World& world);
// One line per present computer-piloted fighter: its pilot's state, target, sticks and
// route, and the World's random index.
std::string ai_trace_lines(const World& world);
// Prints ai_trace_lines on standard output.
void print_ai_trace(const World& world);
// The trace of the step just made: a line per combat event and per item picked up, then,
// when every is 1 or more and the step count a multiple of it, the combat summary with
// the shots in flight, the random index and each present fighter's condition.
std::string fight_step_trace_text(const World& world, std::int32_t every);
// Prints fight_step_trace_text on standard output.
void fight_step_trace(const World& world, std::int32_t every);
