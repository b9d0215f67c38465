// Installing a 200 MB mod (20 files of 10 MB) from a loopback server, beside curl -o of
// the same 20 files from the same server in the same run (goal: at least 0.8x curl's
// rate; the peak memory, read with GNU time -v around the whole program, grows by under
// 32 MB), and a 5,000-entry catalog (about 2 MB) read beside nlohmann's parse of the
// same bytes alone (goal: within 1.5x).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_repeat.h"
#include "brindle/api/brindle_start_config.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/mods/mod_install.h"
#include "brindle/mods/mod_server_client.h"

namespace {

constexpr int kBenchFiles = 20;
// Twenty of these make the 200 MB of one iteration, and both download benchmarks compute their
// rate from the two constants.
constexpr std::size_t kBenchFileBytes = 10 * 1000 * 1000;

// Builds the same text on every call, which lets the two catalog benchmarks each hold their own
// copy and still read equal bytes. The stated size of 12291 is the sum of the three files: 4096 +
// 4097 + 4098.
std::string bench_catalog_body()
{
    nlohmann::json mods = nlohmann::json::array();
    for (int i = 0; i < 5000; ++i) {
        const std::string id = "mod" + std::to_string(i);
        nlohmann::json files = nlohmann::json::array();
        for (int k = 0; k < 3; ++k)
            files.push_back(
                {{"path", "graphics/sprite_" + std::to_string(k) + ".png"}, {"size_bytes", 4096 + k}});
        mods.push_back({{"id", id},
                        {"title", "Mod number " + std::to_string(i)},
                        {"author", "Author " + std::to_string(i % 50)},
                        {"version", "1." + std::to_string(i % 10) + ".0"},
                        {"description", "A made-up mod for the catalog benchmark."},
                        {"game_version", "1.0"},
                        {"size_bytes", 12291},
                        {"dependencies", {"mod" + std::to_string(i / 2)}},
                        {"files", files}});
    }
    return nlohmann::json{{"mods", mods}}.dump();
}

// Answers every GET on 127.0.0.1 with the same 10 MB body, a connection each.
class BenchModServer {
public:
    // The port is left at 0, so the system picks a free one and getsockname reads it back for
    // url(). The thread starts last, once the body, head and listening socket it uses are ready.
    BenchModServer() : body_(kBenchFileBytes, 'm')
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
        head_ = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + std::to_string(body_.size()) +
                "\r\n\r\n";
        thread_ = std::thread([this] { serve(); });
    }
    ~BenchModServer()
    {
        // The flag is set before the shutdown, which wakes a blocked accept on Linux, so the loop
        // then sees it and ends. The socket is closed only after the join, when the thread can no
        // longer use it.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    BenchModServer(const BenchModServer&) = delete;
    BenchModServer& operator=(const BenchModServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void send_all(int client, const std::string& bytes)
    {
        // send may take only part of 10 MB, so the loop goes on from where it stopped.
        // MSG_NOSIGNAL turns a client that hung up into an error return instead of a signal that
        // would end the process.
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t put = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0)
                return;
            sent += static_cast<std::size_t>(put);
        }
    }
    // Serves one connection at a time; others wait in the listen queue. The path is never looked
    // at, which is why the mod's files need not exist anywhere.
    void serve()
    {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string request;
            char buffer[4096];
            // The blank line that ends the headers can be split between two reads, so the search
            // covers everything received so far, not just the last buffer.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            send_all(client, head_);
            send_all(client, body_);
            ::close(client);
        }
    }

    std::string body_;
    std::string head_;
    int listener_ = -1;
    int port_ = 0;
    // Written by the destroying thread and read by the serving one, hence atomic.
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

BenchModServer& bench_mod_server()
{
    // Clears the proxy settings so that a client honouring them connects straight to the loopback
    // server.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
    static BenchModServer server;
    return server;
}

// Makes the folder and points the project paths into it on the first call; later calls only return
// it. mkdtemp writes the final name over the X's, so name has to be a writable array.
std::filesystem::path bench_folder()
{
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/qt-mod-install-bench-XXXXXX";
        if (::mkdtemp(name) == nullptr)
            std::abort();
        BrindleStartConfig config;
        config.data_dir = std::string(name) + "/data";
        configure_project_paths(config);
        return std::filesystem::path(name);
    }();
    return folder;
}

void BM_InstallMod(benchmark::State& state)
{
    BenchModServer& server = bench_mod_server();
    // Called for its effect: the project paths must point into the temporary folder before the
    // context is built and anything is installed.
    bench_folder();
    BrindleContext context;
    ModCatalogEntry entry;
    entry.id = entry.folder = "big";
    // The size given here has to match the server's body, which is kBenchFileBytes long for every
    // request.
    for (int i = 0; i < kBenchFiles; ++i)
        entry.files.push_back({"data/file" + std::to_string(i) + ".bin", kBenchFileBytes});
    std::string error;
    for (auto _ : state) {
        if (!install_mod(context, server.url(), entry, error)) {
            state.SkipWithError(("install_mod failed: " + error).c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBenchFiles * kBenchFileBytes));
}

void BM_CurlSameFiles(benchmark::State& state)
{
    BenchModServer& server = bench_mod_server();
    const std::filesystem::path out = bench_folder() / "curl";
    // curl -o does not create missing folders by itself.
    std::filesystem::create_directories(out);
    // All twenty files go into one command, so an iteration starts curl once, not once a file. Its
    // work happens in a child process, whose CPU time is not part of this one's; wall time covers
    // it.
    std::string command = "curl -s --noproxy '*'";
    for (int i = 0; i < kBenchFiles; ++i)
        command += " -o " + (out / ("file" + std::to_string(i) + ".bin")).string() + " " + server.url() +
                   "/mods/files/big/data/file" + std::to_string(i) + ".bin";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBenchFiles * kBenchFileBytes));
}

void BM_ReadCatalog(benchmark::State& state)
{
    // Built before the loop and kept between repeats, so making the text is never timed.
    static const std::string body = bench_catalog_body();
    std::vector<ModCatalogEntry> catalog;
    std::string error;
    for (auto _ : state) {
        // The count is checked as well, so a read that dropped entries can't pass as a fast one.
        if (!read_mod_catalog(body, catalog, error) || catalog.size() != 5000) {
            state.SkipWithError(("read_mod_catalog failed: " + error).c_str());
            break;
        }
        benchmark::DoNotOptimize(catalog.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    state.counters["catalog_bytes"] = static_cast<double>(body.size());
}

void BM_JsonParseSameCatalog(benchmark::State& state)
{
    static const std::string body = bench_catalog_body();
    // The parsed value is a temporary, so destroying it is part of the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(body));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

} // namespace

BENCHMARK(BM_InstallMod)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(BM_CurlSameFiles)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(BM_ReadCatalog)->Apply(qt_bench::repeated);
BENCHMARK(BM_JsonParseSameCatalog)->Apply(qt_bench::repeated);

// Written out in place of the library's macro so that the downloads can be deleted after the last
// benchmark.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // If no benchmark asked for the folder, this call creates it and removes it again. With ec, a
    // failed removal neither throws nor changes the exit code.
    std::filesystem::remove_all(bench_folder(), ec);
    return 0;
}
