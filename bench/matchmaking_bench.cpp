// The room-server worker's handover: 10,000 heartbeat requests submitted and their
// results taken, beside a bare locked deque push and vector swap of the same records in
// the same run (goal: within 2x). And the frames of a host whose room server stalls 3 s
// on every request: the slowest of 600 brindle_update calls (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench_repeat.h"
#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/online/async_matchmaking.h"
#include "brindle/online/online_session.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecords = 10000;

AsyncHeartbeatRequest bench_heartbeat(std::uint64_t ticket)
{
    // A URL the worker refuses before any connection: it files each result at once.
    return AsyncHeartbeatRequest{ticket, "ftp://rooms", "AB12", "m0", "Player", "", std::nullopt};
}

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_SubmitAndTake(benchmark::State& state)
{
    AsyncMatchmakingClient client;
    double handover = 0;
    double bare = 0;
    std::size_t taken = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kRecords; ++i) {
            async_matchmaking_submit_a(client, bench_heartbeat(static_cast<std::uint64_t>(i)));
            taken += async_matchmaking_take_results_c(client).size();
        }
        handover += seconds_since(start);

        // The same records through a bare lock, without the thread: pushed as a request,
        // taken off the queue, filed as a result and swapped out.
        std::mutex mutex;
        std::deque<AsyncMatchmakingRequest> queue;
        std::vector<AsyncHeartbeatResult> results;
        start = Clock::now();
        for (int i = 0; i < kRecords; ++i) {
            AsyncMatchmakingRequest request;
            request.heartbeat = bench_heartbeat(static_cast<std::uint64_t>(i));
            {
                std::lock_guard<std::mutex> lock(mutex);
                queue.push_back(std::move(request));
            }
            AsyncMatchmakingRequest served;
            {
                std::lock_guard<std::mutex> lock(mutex);
                served = std::move(queue.front());
                queue.pop_front();
            }
            AsyncHeartbeatResult result;
            result.ticket = served.heartbeat.ticket;
            {
                std::lock_guard<std::mutex> lock(mutex);
                results.push_back(std::move(result));
            }
            std::vector<AsyncHeartbeatResult> out;
            {
                std::lock_guard<std::mutex> lock(mutex);
                out.swap(results);
            }
            taken += out.size();
        }
        bare += seconds_since(start);
    }
    state.counters["handover_ms"] =
        benchmark::Counter(handover * 1e3 / static_cast<double>(state.iterations()));
    state.counters["bare_ms"] = benchmark::Counter(bare * 1e3 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(handover / bare);
    benchmark::DoNotOptimize(taken);
}
BENCHMARK(BM_SubmitAndTake)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

// Accepts connections on 127.0.0.1 and answers each only after 3 s.
class StallingServer {
public:
    StallingServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~StallingServer()
    {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    StallingServer(const StallingServer&) = delete;
    StallingServer& operator=(const StallingServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void serve()
    {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            for (int i = 0; i < 30 && !stopping_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            static const char reply[] = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}";
            (void)::send(client, reply, sizeof reply - 1, MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

void BM_UpdateWhileTheServerStalls(benchmark::State& state)
{
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
    StallingServer server;
    ::setenv("BRN_ROOM_SERVER_URL", server.url().c_str(), 1);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quarrytide-bench-rooms-" + std::to_string(::getpid()));
    double slowest = 0;
    for (auto _ : state) {
        BrindleHandle handle;
        brindle_create(&handle);
        BrindleStartConfig config;
        config.data_dir = folder.string();
        brindle_start(&handle, config);
        SessionState& session = brindle_local_players(&handle);
        // A hosted room: every frame's heartbeat waits behind the stalled server.
        session.in_session = true;
        session.hosting = true;
        session.room_code = "AB12";
        session.member_id = "m0";
        session.host_secret = "hs";
        // As hosting would have left it: the players refreshed and the worker running.
        BrindleContext& context = brindle_context(&handle);
        context.refresh_players();
        std::string error;
        ensure_matchmaking_client(context, error);
        double worst = 0;
        for (int frame = 0; frame < 600; ++frame) {
            const auto start = Clock::now();
            brindle_update(&handle, 1.0f / 60.0f);
            worst = std::max(worst, seconds_since(start));
        }
        slowest = std::max(slowest, worst);
        state.SetIterationTime(worst);
        brindle_shutdown(&handle);
    }
    state.counters["slowest_frame_ms"] = benchmark::Counter(slowest * 1e3);
    ::unsetenv("BRN_ROOM_SERVER_URL");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UpdateWhileTheServerStalls)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
