#pragma once

#include <functional>
#include <thread>

struct AsyncMatchmakingState;

// Starts the room-server worker thread on a state. The client's own runs
// async_matchmaking_thread_run; a test hands one that fails as a full system would.
using MatchmakingWorkerStart = std::function<std::thread(AsyncMatchmakingState* state)>;
