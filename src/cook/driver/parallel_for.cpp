#include "cook/driver/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <system_error>
#include <vector>

#include <SDL3/SDL_thread.h>

std::thread start_worker_thread(std::function<void()> loop)
{
    // SDL keeps a per-thread error text for threads it did not start (the picture loader
    // sets it on a failed load): free it when the worker ends.
    return std::thread([loop = std::move(loop)] {
        loop();
        SDL_CleanupTLS();
    });
}

int parallel_for(int count, int threads, const std::function<void(int)>& body, const WorkerStart& start,
                 std::string& start_error)
{
    const int wanted = std::min(count, threads);
    std::atomic<std::int32_t> next = 0;
    const std::function<void()> loop = [&] {
        for (std::int32_t k = next.fetch_add(1); k < count; k = next.fetch_add(1)) {
            body(k);
        }
    };
    std::vector<std::thread> workers;
    if (wanted > 1) {
        workers.reserve(static_cast<std::size_t>(wanted - 1));
        for (int t = 1; t < wanted; ++t) {
            // An uncaught start failure would end the program, and so would unwinding past
            // the workers already running: go on with those instead.
            try {
                workers.push_back(start(loop));
            } catch (const std::system_error& failure) {
                start_error = failure.what();
                break;
            }
        }
    }
    loop();
    int ran = 1;
    for (std::thread& worker : workers) {
        if (worker.joinable()) {
            worker.join();
            ++ran;
        }
    }
    return ran;
}
