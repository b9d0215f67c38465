#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

// A reply body larger than this fails the exchange unless the request sets its own bound.
inline constexpr std::size_t kMaxHttpReplyBytes = 1024 * 1024;

// One HTTP request as the framework sends it. An empty method means GET; a POST sends
// body with content_type. ca_file, when set, replaces the system's trust store. cancel,
// when set, ends the exchange as a failure soon after it turns true.
struct HttpRequest {
    // Takes the body piece by piece instead of the reply, with the status it came under;
    // false ends the exchange as a failure.
    using BodySink = std::function<bool(long status, const char* data, std::size_t size)>;

    std::string method = "GET";
    std::string url;
    std::string body;
    std::string content_type;
    std::string ca_file;
    const std::atomic<bool>* cancel = nullptr;
    std::size_t max_body_bytes = kMaxHttpReplyBytes;
    long stall_seconds = 3;     // no byte for this long fails the exchange
    long exchange_seconds = 15; // the whole exchange; 0 for no bound
    BodySink sink;
};
