#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "model/fighter_load.h"
#include "model/fighter_load_plan.h"
#include "model/scene_fighter.h"

class PackLibrary;

// The stand's one running machine load. The load's thread touches only fighter, request,
// plan_error and planned (and the loader's packs when it plans); the result is the only
// thing the two threads share, and the game thread reads the rest once it is ready.
// Destroying the job waits for its task to end.
struct StandLoadJob {
    StandLoadJob() = default;
    ~StandLoadJob()
    {
        if (result.valid())
            result.wait();
    }
    StandLoadJob(const StandLoadJob&) = delete;
    StandLoadJob& operator=(const StandLoadJob&) = delete;

    std::string key;
    bool parts_only = false;
    std::uint64_t start_ns = 0;  // perf_now_ns when the request was taken
    std::uint64_t upload_ns = 0; // the upload's steps so far
    // The library whose packs the plan holds; null until a plan has held any.
    PackLibrary* packs = nullptr;
    bool planned = false; // the plan went through (on whichever thread made it)
    std::string plan_error;
    bool read_taken = false; // the game thread has the result and uploads in steps
    FighterUploadProgress upload;
    std::int32_t upload_tick = 0; // the Ui tick of the last upload step
    std::unique_ptr<SceneFighter> fighter = std::make_unique<SceneFighter>();
    std::unique_ptr<FighterLoadPlan> request = std::make_unique<FighterLoadPlan>();
    std::future<bool> result;
};
