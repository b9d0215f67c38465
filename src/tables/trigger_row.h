#pragma once

#include <cstdint>

// One event trigger: which talk state plays when the front end goes from `src` to
// `dst`, and the tests that decide whether it may.
struct TriggerRow {
    int32_t state = 159;     // the talk state entered
    int32_t src = -1;        // 0..158 to match
    int32_t dst = -1;        // 0..158 to match
    int8_t prereq_first = 0; // range of events that must be done; 0 = none
    int8_t prereq_last = 0;
    int8_t repeat = 1;     // -1: the done mark is cleared again after a chain
    int8_t predicate = 75; // 0..74 switch the predicate check on
    uint8_t predicate_kind = 0;
    int32_t predicate_a = 0;
    int32_t predicate_b = 0;
    int8_t tournament = 56; // 0..55 constrain
    int8_t stage = 4;       // entry slot; 0..3 constrain
    int8_t rule = 28;       // 0..27 constrain
    int8_t night = 2;       // 0..1 constrain
    uint8_t enabled = 1;
    int8_t background = 6;
    int8_t cast[6] = {-1, -1, -1, -1, -1, -1};
    int32_t music = -1;   // negative = none
    int32_t volume = 100; // hundredths
};
