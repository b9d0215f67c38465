#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "model/fighter_load_plan.h"
#include "model/scene_fighter.h"

// The stand's one running machine load. The load's thread touches only fighter and request;
// the result is the only thing the two threads share. Destroying the job waits for the
// thread (the result is declared last, so it goes first).
struct StandLoadJob {
    std::string key;
    std::uint64_t start_ns = 0; // perf_now_ns when the job was made
    std::unique_ptr<SceneFighter> fighter = std::make_unique<SceneFighter>();
    std::unique_ptr<FighterLoadPlan> request = std::make_unique<FighterLoadPlan>();
    std::future<bool> result;
};
