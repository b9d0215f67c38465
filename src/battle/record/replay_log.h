#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/flow/step_input.h"

struct World;

// A recorded fight: its start, the input of every tick and the simulation hash after it,
// and the state of a replay of it. The fight record's emergency readers look at the lists
// from other threads: the lists are reserved whole once so they never move, and only the
// first `published` entries of each are theirs to read.
struct ReplayLog {
    static constexpr std::size_t kMaxSteps = 36000; // ten minutes at 60 ticks a second

    // The number of steps complete in both lists. Assignable so the run can be replaced;
    // first among the members so that an assignment lowers it before the lists change.
    struct Published {
        std::atomic<std::uint32_t> value{0};
        Published() = default;
        Published(const Published& other) : value(other.value.load()) {}
        Published& operator=(const Published& other)
        {
            value.store(other.value.load());
            return *this;
        }
        std::uint32_t load() const { return value.load(std::memory_order_acquire); }
        void store(std::uint32_t count) { value.store(count, std::memory_order_release); }
    };
    Published published;

    bool recording = false;
    std::shared_ptr<World> start; // the World when the fight started
    std::vector<StepInput> inputs;
    std::vector<std::uint64_t> hashes; // same length as inputs
    bool replaying = false;
    bool finished = false;        // the closing line is printed, or the inputs ran out
    std::int32_t cursor = 0;      // next recorded tick to replay
    std::shared_ptr<World> saved; // the live World as the replay began
    std::int32_t first_mismatch = -1;
    std::int32_t camera_choice = 0; // the front end's replay camera (0-5)
};

// A recorded fight starts: a new start copy, empty lists (capacity kept).
void replay_log_begin(ReplayLog& log, const World& world);
// After a live tick: the input and the stepped World's hash, while recording and below the limit.
void replay_record_step(ReplayLog& log, const StepInput& input, const World& world);
// The input of the next replayed tick; false when none is left.
bool replay_next_input(const ReplayLog& log, StepInput& input);
// After a replayed tick: compares the hash and prints the first difference and the verdict.
void replay_check_step(ReplayLog& log, const World& world);
// A start copy and at least one input.
bool replay_available(const ReplayLog& log);
// The rewind: keeps the live World in saved and makes it a copy of the start, in the
// battle phase the fight was recorded in; `replaying` marks the replay.
void world_copy(ReplayLog& log, World& world);
// Puts the live World back as the replay found it; ends the replay.
void replay_finish(ReplayLog& log, World& world);
