#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/script_server.h"

namespace report_test {

// The scripted Python report server on 127.0.0.1: started with its answers, stopped (by
// its own id) when the object goes away. requests() reads what it recorded so far, each
// {"line", "headers" as [name, value] pairs in order, "body" in base64}.
class ReportTestServer {
public:
    explicit ReportTestServer(const nlohmann::json& config);

    bool started() const { return server_.started(); }
    std::string url(const std::string& scheme = "http") const
    {
        return scheme + "://127.0.0.1:" + std::to_string(server_.port()) + "/reports";
    }
    std::vector<nlohmann::json> requests() const { return server_.requests(); }
    const qt_test::TempDir& dir() const { return server_.dir(); }

private:
    qt_test::ScriptServer server_;
};

using qt_test::clear_proxy_variables;
// A fresh self-signed certificate and key for 127.0.0.1 in folder; false when openssl failed.
bool make_test_certificate(const std::string& folder, std::string& cert, std::string& key);
// Base64 text back to bytes (the server's records).
std::string decode_base64(const std::string& text);
// The bodies the server recorded so far, each parsed as JSON.
std::vector<nlohmann::json> request_bodies(const ReportTestServer& server);

} // namespace report_test
