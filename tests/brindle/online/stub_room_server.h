#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/script_server.h"

namespace brindle_test {

// The scripted Python room server on 127.0.0.1: started with its routes, stopped (by its
// own id) when the object goes away. requests() reads what it recorded so far. Another
// script that prints its port and records the same way may stand in.
class StubRoomServer {
public:
    explicit StubRoomServer(const nlohmann::json& config, std::string script = QT_ROOM_SERVER_STUB)
        : server_(std::move(script), config)
    {
    }

    bool started() const { return server_.started(); }
    int port() const { return server_.port(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
    std::vector<nlohmann::json> requests() const { return server_.requests(); }
    const qt_test::TempDir& dir() const { return server_.dir(); }

private:
    qt_test::ScriptServer server_;
};

using qt_test::clear_proxy_variables;

} // namespace brindle_test
