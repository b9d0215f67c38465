#pragma once

#include <atomic>
#include <string>

// One HTTP request as the framework sends it. An empty method means GET; a POST sends
// body with content_type. ca_file, when set, replaces the system's trust store. cancel,
// when set, ends the exchange as a failure soon after it turns true.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::string content_type;
    std::string ca_file;
    const std::atomic<bool>* cancel = nullptr;
};
