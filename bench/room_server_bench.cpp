// The room list of 1,000 rooms (eight members and four candidates each, about 1 MB)
// fetched from a loopback server and read, beside the JSON parse of the same bytes alone
// (goal: within 2x), and the reading of the parsed list without the exchange.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_repeat.h"
#include "brindle/online/room_json.h"
#include "brindle/online/room_server_matchmaking.h"
#include "brindle/online/room_server_replies.h"

namespace {

// The host's half of each room goes through room_to_json; the code, the player count and the
// members are then set on its result. All strings are derived from the index, so every run serves
// the same bytes.
nlohmann::json bench_rooms_reply()
{
    nlohmann::json rooms = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i) {
        RoomInfo room;
        room.session_name = "Session " + std::to_string(i);
        room.host_name = "host " + std::to_string(i);
        room.max_players = 8;
        room.descriptor.game_version = "1.4.2";
        room.descriptor.mod_hash = "5f2c9a0e";
        room.descriptor.required_mod_ids = {"arena", "stages"};
        room.descriptor.realtime_endpoint = "192.168.1." + std::to_string(i % 250) + ":7777";
        // The candidates alternate: k = 0 and 2 are lan_direct, k = 1 and 3 are nat_punch, with
        // the numbers 100, 200, 300 and 400.
        for (int k = 0; k < 4; ++k)
            room.descriptor.connection_candidates.push_back(
                ConnectionCandidate{k % 2 == 0 ? CandidateKind::lan_direct : CandidateKind::nat_punch,
                                    100 * (k + 1), "10.0." + std::to_string(k) + ".1:7777", "", ""});
        nlohmann::json value = room_to_json(room);
        // Starting at 100000 gives all codes the same length, R100000 to R100999, without
        // duplicates.
        value["room_code"] = "R" + std::to_string(100000 + i);
        value["current_players"] = 8;
        // Only the keys a room server must send: the rest read as their defaults.
        nlohmann::json members = nlohmann::json::array();
        for (int k = 0; k < 8; ++k) {
            nlohmann::json member = {{"member_id", "m" + std::to_string(k)},
                                     {"display_name", "P" + std::to_string(k)}};
            if (k == 0)
                member["is_host"] = true;
            members.push_back(std::move(member));
        }
        value["members"] = std::move(members);
        rooms.push_back(std::move(value));
    }
    return nlohmann::json{{"rooms", std::move(rooms)}};
}

// Answers every request on 127.0.0.1 with the one reply, a connection each, as a room
// server does; the socket closes with the object.
class BenchRoomServer {
public:
    // Everything serve() reads is ready before the thread starts. The zeroed address leaves the
    // port at 0, so the kernel picks a free one, and getsockname after bind tells which. A socket
    // failure aborts, as no benchmark could run without the server.
    explicit BenchRoomServer(std::string body) : body_(std::move(body))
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
        // Headers and body are joined once, so a request costs no formatting. Content-Length must
        // be the body's size in bytes, or the client would stop early or wait for more.
        reply_ =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
            std::to_string(body_.size()) + "\r\n\r\n" + body_;
        thread_ = std::thread([this] { serve(); });
    }
    // The flag is set before the shutdown, so that when accept fails the loop sees it and ends.
    // The join comes before the close, so the thread can't use a descriptor that has been closed.
    ~BenchRoomServer()
    {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    BenchRoomServer(const BenchRoomServer&) = delete;
    BenchRoomServer& operator=(const BenchRoomServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::string& body() const { return body_; }

private:
    void serve()
    {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            // The shutdown in the destructor also arrives here as a failed accept; the loop
            // condition then decides.
            if (client < 0)
                continue;
            std::string request;
            char buffer[4096];
            // The blank line ending the headers may be split over two reads, so the gathered text
            // is searched, not the last buffer.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // One send may take only part of a reply this large. MSG_NOSIGNAL turns a client that
            // hung up into an error return instead of a signal that ends the process.
            for (std::size_t sent = 0; sent < reply_.size();) {
                const ssize_t put = ::send(client, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
                if (put <= 0)
                    break;
                sent += static_cast<std::size_t>(put);
            }
            ::close(client);
        }
    }

    std::string body_;
    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

BenchRoomServer& bench_server()
{
    // A proxy variable would send the loopback requests elsewhere.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
    // Built on the first call and shared by the benchmarks, outside their timed loops.
    static BenchRoomServer server(bench_rooms_reply().dump());
    return server;
}

void BM_ListRooms(benchmark::State& state)
{
    BenchRoomServer& server = bench_server();
    RoomServerMatchmaking client;
    std::vector<RoomInfo> rooms;
    std::string error;
    for (auto _ : state) {
        // The count is checked too, so a short list can't pass as a fast one.
        if (!client.list_rooms(server.url(), rooms, error) || rooms.size() != 1000) {
            state.SkipWithError(("list_rooms failed: " + error).c_str());
            break;
        }
        benchmark::DoNotOptimize(rooms.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * server.body().size()));
}

// The baseline: the same string the server sends, with the destruction of the parsed value timed
// as well.
void BM_JsonParseSameBytes(benchmark::State& state)
{
    BenchRoomServer& server = bench_server();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(server.body()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * server.body().size()));
    state.counters["reply_bytes"] = static_cast<double>(server.body().size());
}

void BM_ReadParsedRooms(benchmark::State& state)
{
    // Parsed once before the loop, which leaves only the conversion to RoomInfo in the time.
    const nlohmann::json reply = nlohmann::json::parse(bench_server().body());
    std::vector<RoomInfo> rooms;
    for (auto _ : state) {
        read_list_rooms_reply(reply, rooms);
        benchmark::DoNotOptimize(rooms.data());
    }
}

} // namespace

BENCHMARK(BM_ListRooms)->Apply(qt_bench::repeated);
BENCHMARK(BM_JsonParseSameBytes)->Apply(qt_bench::repeated);
BENCHMARK(BM_ReadParsedRooms)->Apply(qt_bench::repeated);
BENCHMARK_MAIN();
