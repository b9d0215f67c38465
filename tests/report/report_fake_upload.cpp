/*
 * Takes the place of the network upload and collects SDL log lines for tests. Both callbacks and
 * the test-side functions share one FakeUpload under its mutex, as uploads may arrive on another
 * thread. A test installs the fake, sets a script, and then waits for or reads the recorded calls.
 */
#include "report_fake_upload.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <SDL3/SDL_log.h>

#include "report/report_upload.h"

namespace report_test {

namespace {

struct FakeUpload {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> statuses{200};
    bool hold_first = false;
    bool released = false;
    int delay_ms = 0;
    std::vector<FakeUploadCall> calls;
    std::string log;
};

FakeUpload& fake()
{
    // Never deleted, so a thread that still runs while the process exits finds it intact.
    static FakeUpload* upload = new FakeUpload();
    return *upload;
}

int fake_upload(const std::string& url, const std::string& token, const std::string& body, std::string& error,
                double timeout)
{
    (void)timeout;
    FakeUpload& f = fake();
    std::unique_lock<std::mutex> lock(f.mutex);
    const std::size_t index = f.calls.size();
    f.calls.push_back({url, token, body});
    // The call is recorded before any hold, so a waiting test can see a call that is still held.
    f.changed.notify_all();
    // Waiting gives up the mutex, which lets the test inspect the calls and release this one.
    if (index == 0 && f.hold_first)
        f.changed.wait(lock, [&f] { return f.released; });
    const int delay = f.delay_ms;
    // With statuses {500, 200}, calls 0, 1 and 2 get 500, 200 and 200. An empty list answers 200.
    const int status = f.statuses.empty() ? 200 : f.statuses[std::min(index, f.statuses.size() - 1)];
    // The delay is slept without the mutex, so other calls and the test aren't held up.
    lock.unlock();
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    if (status == 0)
        error = "fake: no answer";
    return status;
}

void keep_log_line(void* user, int category, SDL_LogPriority priority, const char* message)
{
    (void)user;
    (void)category;
    (void)priority;
    FakeUpload& f = fake();
    const std::lock_guard<std::mutex> guard(f.mutex);
    f.log += std::string(message) + "\n";
}

} // namespace

void fake_upload_script(std::vector<int> statuses, bool hold_first, int delay_ms)
{
    FakeUpload& f = fake();
    const std::lock_guard<std::mutex> guard(f.mutex);
    f.statuses = std::move(statuses);
    f.hold_first = hold_first;
    f.released = false;
    f.delay_ms = delay_ms;
    // Clearing the calls restarts the script at its first status; the collected log is kept.
    f.calls.clear();
}

void fake_upload_release()
{
    FakeUpload& f = fake();
    const std::lock_guard<std::mutex> guard(f.mutex);
    f.released = true;
    f.changed.notify_all();
}

bool fake_upload_wait_calls(std::size_t count)
{
    FakeUpload& f = fake();
    std::unique_lock<std::mutex> lock(f.mutex);
    return f.changed.wait_for(lock, std::chrono::seconds(10), [&] { return f.calls.size() >= count; });
}

std::vector<FakeUploadCall> fake_upload_calls()
{
    FakeUpload& f = fake();
    const std::lock_guard<std::mutex> guard(f.mutex);
    return f.calls;
}

void use_fake_upload()
{
    set_report_upload(&fake_upload);
}

void capture_report_log()
{
    SDL_SetLogOutputFunction(&keep_log_line, nullptr);
}

std::string captured_report_log()
{
    FakeUpload& f = fake();
    const std::lock_guard<std::mutex> guard(f.mutex);
    return f.log;
}

} // namespace report_test
