#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace qt_test {

// A Python server script on 127.0.0.1, run as `python3 script config.json records.jsonl`:
// it prints its port on its first line and appends one JSON record a request to the
// records file. Stopped (by its own id) when the object goes away.
class ScriptServer {
public:
    ScriptServer(std::string script, const nlohmann::json& config);
    ~ScriptServer();
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    // The records so far, in the order the requests came.
    std::vector<nlohmann::json> requests() const;
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// The proxy variables libcurl honours would send loopback requests elsewhere.
void clear_proxy_variables();

} // namespace qt_test
