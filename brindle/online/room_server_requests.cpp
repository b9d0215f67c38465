/*
 * Turns a base URL and a path into one HTTP exchange with the room server and hands back the
 * parsed JSON reply. The GET and POST entry points only fill in a request; both then go through
 * one helper that checks the URL before anything is sent, runs the exchange, refuses a status
 * outside 2xx and passes the body to the reply parser. A failure comes back as an empty optional
 * with its text in error, and nothing is kept between calls.
 */
#include "brindle/online/room_server_requests.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "brindle/net/http_exchange.h"
#include "brindle/net/peer_text.h"
#include "brindle/online/room_server_replies.h"

namespace {

constexpr const char* kSchemeMessage =
    "Only https:// room servers are supported (http:// on this machine only)";

bool is_host_byte(char c)
{
    // std::isalnum is defined only for unsigned char values and EOF, so a negative char, as in
    // UTF-8 text, must be cast first.
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || c == '.' || c == '-';
}

// std::stoi's rule: leading white space, a sign, digits up to the first other byte,
// within int.
bool read_port(const std::string& text, std::int32_t& port)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol reports overflow through errno and does not reset it on success, so a value left by
    // an earlier call would look like a failure here.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // No digits at all leaves end at begin, so "host:" is refused. The int bounds matter where
    // long has 64 bits: 3000000000 fits the long but not the cast below.
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    port = static_cast<std::int32_t>(value);
    return true;
}

std::optional<nlohmann::json> exchange(const std::string& base_url, HttpRequest request,
                                       const std::string& path, std::string& error)
{
    RoomServerAddress address;
    if (!parse_room_server_url(base_url, address, error))
        return std::nullopt;
    request.url =
        (address.tls ? "https://" : "http://") + address.host + ":" + std::to_string(address.port) + path;
    HttpReply reply;
    std::string reason;
    if (!http_exchange(request, reply, reason)) {
        error = reply.too_large ? "Room server reply too large" : "Failed to reach room server";
        return std::nullopt;
    }
    if (reply.status < 200 || reply.status > 299) {
        error = "Room server request failed (" + std::to_string(reply.status) + ")";
        if (!reply.body.empty())
            error += ": " + shown_peer_text(reply.body);
        return std::nullopt;
    }
    return parse_room_server_reply(reply.body, error);
}

} // namespace

// The address is written while the parts are read, so after false it may mix old and new values;
// use it only after true.
bool parse_room_server_url(const std::string& base_url, RoomServerAddress& address, std::string& error)
{
    std::string rest;
    if (base_url.rfind("https://", 0) == 0) {
        address.tls = true;
        address.port = 443;
        rest = base_url.substr(8);
    } else if (base_url.rfind("http://", 0) == 0) {
        // No port is set on this branch: plain http without one keeps the port that address
        // arrived with.
        address.tls = false;
        rest = base_url.substr(7);
    } else {
        error = kSchemeMessage;
        return false;
    }
    if (rest.empty()) {
        error = "Missing host in room server URL";
        return false;
    }
    const std::size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        // The path goes before the search for a colon, or a colon inside the path would be taken
        // for the start of a port.
        rest.resize(slash);
        if (rest.empty()) {
            error = "Missing host in room server URL";
            return false;
        }
    }
    address.host = rest;
    const std::size_t colon = rest.find(':');
    if (colon != std::string::npos) {
        // "localhost:8788" splits into host "localhost" and the text "8788"; without a colon the
        // whole rest is the host and the port stays as set above.
        address.host = rest.substr(0, colon);
        if (!read_port(rest.substr(colon + 1), address.port)) {
            error = "Invalid room server port";
            return false;
        }
    }
    // Anything else ("user@host", brackets, percent signs) could send libcurl elsewhere.
    if (address.host.empty() || !std::all_of(address.host.begin(), address.host.end(), is_host_byte)) {
        error = "Invalid room server host";
        return false;
    }
    // Plain http carries host secrets and join tokens in the clear: this machine only.
    if (!address.tls && address.host != "127.0.0.1" && address.host != "localhost") {
        error = kSchemeMessage;
        return false;
    }
    return true;
}

std::optional<nlohmann::json> room_server_get(const std::string& base_url, const std::string& path,
                                              std::string& error, const std::string& ca_file,
                                              const std::atomic<bool>* cancel)
{
    HttpRequest request;
    request.ca_file = ca_file;
    request.cancel = cancel;
    return exchange(base_url, std::move(request), path, error);
}

std::optional<nlohmann::json> room_server_post_json(const std::string& base_url, const std::string& path,
                                                    const nlohmann::json& body, std::string& error,
                                                    const std::string& ca_file,
                                                    const std::atomic<bool>* cancel)
{
    HttpRequest request;
    request.method = "POST";
    request.content_type = "application/json";
    request.ca_file = ca_file;
    request.cancel = cancel;
    try {
        request.body = body.dump();
    } catch (const nlohmann::json::exception& e) {
        // Text that is not UTF-8 cannot be sent as JSON; nothing goes out.
        error = e.what();
        return std::nullopt;
    }
    return exchange(base_url, std::move(request), path, error);
}
