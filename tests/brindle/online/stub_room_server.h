#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace brindle_test {

// The scripted Python room server on 127.0.0.1: started with its routes, stopped (by its
// own id) when the object goes away. requests() reads what it recorded so far. Another
// script that prints its port and records the same way may stand in.
class StubRoomServer {
public:
    explicit StubRoomServer(const nlohmann::json& config, std::string script = QT_ROOM_SERVER_STUB);
    ~StubRoomServer();
    StubRoomServer(const StubRoomServer&) = delete;
    StubRoomServer& operator=(const StubRoomServer&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<nlohmann::json> requests() const;
    const qt_test::TempDir& dir() const { return dir_; }

private:
    qt_test::TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// The proxy variables would send loopback requests elsewhere.
void clear_proxy_variables();

} // namespace brindle_test
