#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

// One background thread that runs the stand's loads in the order they are posted, started
// with the first post and kept for the next, so a load's start and end cost the game thread
// no thread start or join. It runs at a low priority: on a busy core the game thread goes
// first. Destruction runs what is still queued, then joins.
class StandLoadWorker {
public:
    StandLoadWorker() = default;
    ~StandLoadWorker();
    StandLoadWorker(const StandLoadWorker&) = delete;
    StandLoadWorker& operator=(const StandLoadWorker&) = delete;

    // The task's result once it has run. Throws std::system_error when the thread cannot
    // start; the task is then dropped.
    std::future<bool> post(std::function<bool()> task);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::packaged_task<bool()>> queue_;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once the rest exists
};
