#pragma once

#include <functional>
#include <string>
#include <thread>

// Starts one thread running loop. Like std::thread it throws std::system_error when the
// system can't start one; the cook's tests stand in a starter that fails a chosen start.
using WorkerStart = std::function<std::thread(std::function<void()>)>;

std::thread start_worker_thread(std::function<void()> loop);

// Runs body(k) once for every k from 0 to count - 1 on min(count, threads) threads, the
// caller being one of them, and returns when all are done. Items are taken in increasing
// order from one shared counter and finish in any order. When a worker can't be started
// no further one is tried: the threads that did start and the caller take every item, and
// start_error says why. Returns the number of threads that ran the loop.
int parallel_for(int count, int threads, const std::function<void(int)>& body, const WorkerStart& start,
                 std::string& start_error);
