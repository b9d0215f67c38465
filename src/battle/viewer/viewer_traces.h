#pragma once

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
