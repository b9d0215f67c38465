/*
 * Callers put tasks in a locked queue and one thread takes them out in order; each caller gets a
 * future for its result. A stop takes effect only once the queue is empty.
 */
#include "ui/stand/stand_load_worker.h"

#include <SDL3/SDL_thread.h>

#include <utility>

StandLoadWorker::~StandLoadWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

std::future<bool> StandLoadWorker::post(std::function<bool()> task)
{
    std::packaged_task<bool()> packaged(std::move(task));
    std::future<bool> result = packaged.get_future();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); }); // may throw; nothing is queued then
        queue_.push_back(std::move(packaged));
    }
    changed_.notify_one();
    return result;
}

void StandLoadWorker::run()
{
    SDL_SetCurrentThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;
        std::packaged_task<bool()> task = std::move(queue_.front());
        queue_.pop_front();
        // The lock is dropped while the task runs, so post() does not wait behind a load. An
        // exception thrown by the task ends up in its future.
        lock.unlock();
        task();
        lock.lock();
    }
}
