#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace report_test {

// The scripted Python report server on 127.0.0.1: started with its answers, stopped (by
// its own id) when the object goes away. requests() reads what it recorded so far, each
// {"line", "headers" as [name, value] pairs in order, "body" in base64}.
class ReportTestServer {
public:
    explicit ReportTestServer(const nlohmann::json& config);
    ~ReportTestServer();
    ReportTestServer(const ReportTestServer&) = delete;
    ReportTestServer& operator=(const ReportTestServer&) = delete;

    bool started() const { return port_ > 0; }
    std::string url(const std::string& scheme = "http") const
    {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + "/reports";
    }
    std::vector<nlohmann::json> requests() const;
    const qt_test::TempDir& dir() const { return dir_; }

private:
    qt_test::TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// The proxy variables libcurl honours would send loopback requests elsewhere.
void clear_proxy_variables();
// A fresh self-signed certificate and key for 127.0.0.1 in folder; false when openssl failed.
bool make_test_certificate(const std::string& folder, std::string& cert, std::string& key);
// Base64 text back to bytes (the server's records).
std::string decode_base64(const std::string& text);

} // namespace report_test
