#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "world/flow/step_input.h"

struct FightRoster;
struct ReplayLog;
struct World;

// Builds the record of the running fight. One per process, read without a lock by the
// fatal-signal handler and the hang watchdog: everything else is only touched while
// armed is clear, and armed is set last.
struct FightRecorder {
    std::string record;                           // the record up to its step block
    const ReplayLog* log = nullptr;               // the steps being recorded
    StepInput step_buffer = step_input_cleared(); // the input of the tick being stepped
    std::int64_t pending_index = -1;              // the log position it will take; -1 none
    std::atomic<std::uint8_t> armed{0};
};

// Receives a record piece by piece; must not fail loudly (the signal path ignores errors).
using FightRecordSink = void (*)(void* context, const void* data, std::size_t size);

// The process-wide recorder, created on first use and never destroyed.
FightRecorder& fight_recorder();
// Disarms the recorder and drops its log; returns the previous armed flag.
bool fight_recorder_stop(FightRecorder& recorder);
// A new record from the log's start World; the recorder stays disarmed without one.
void start_fight_record(const ReplayLog& log, const FightRoster& roster);
// The tick's input, before the World step.
void fight_recorder_note_step(const StepInput& input);
// The complete record through sink; nothing when no recorder is armed. Async-signal-safe.
void fight_record_write_steps_raw(void* context, FightRecordSink sink);
// The option and garage bytes that a record must not carry, set to the new-game values.
void fight_record_scrub_world(World& world);
// The step block of an armed recorder through sink, ending with end_step and end_hash.
// Allocates nothing.
void fight_record_write_step_block(const FightRecorder& recorder, void* context, FightRecordSink sink,
                                   std::int64_t end_step, std::uint64_t end_hash);
// The recorder if it has been created, else null; never creates it.
FightRecorder* fight_recorder_if_created();
