/*
 * Turns a room's advertised candidates into one host and port to connect to.
 * resolve_host_transport walks the ordered list and takes the first usable kind whose endpoint
 * parses, so a malformed entry only costs its own turn.
 */
#include "brindle/online/host_transport.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

std::vector<ConnectionCandidate> build_host_transport_candidates(const RoomInfo& room)
{
    // A copy, so sorting leaves the room's own list in the order it was received.
    std::vector<ConnectionCandidate> list = room.descriptor.connection_candidates;
    if (list.empty() && !room.descriptor.realtime_endpoint.empty())
        list.push_back({CandidateKind::lan_direct, 100, room.descriptor.realtime_endpoint, "Direct UDP", ""});
    // Lower numbers are tried first and ties keep the listed order: priorities 100, 50, 50 come
    // out as second, third, first.
    std::stable_sort(
        list.begin(), list.end(),
        [](const ConnectionCandidate& a, const ConnectionCandidate& b) { return a.priority < b.priority; });
    return list;
}

bool parse_transport_port(const std::string& endpoint, std::string& host, std::uint16_t& port)
{
    const std::size_t colon = endpoint.rfind(':');
    // Both sides of the last colon must be non-empty; "a:b:7777" splits into "a:b" and 7777.
    if (colon == std::string::npos || colon + 1 == endpoint.size() || colon == 0)
        return false;
    // The text after the colon is a C string up to any NUL, as strtol sees it.
    const std::string digits = endpoint.substr(colon + 1);
    const char* begin = digits.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // port.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    if (value < 1 || value > 65535)
        return false;
    host = endpoint.substr(0, colon);
    port = static_cast<std::uint16_t>(value);
    return true;
}

std::optional<ResolvedHostTransport> resolve_host_transport(const RoomInfo& room)
{
    for (const ConnectionCandidate& candidate : build_host_transport_candidates(room)) {
        const auto kind = static_cast<std::int32_t>(candidate.kind);
        if (kind < 0 || kind > 2)
            continue;
        ResolvedHostTransport found;
        if (parse_transport_port(candidate.endpoint, found.host, found.port)) {
            found.candidate = candidate;
            return found;
        }
    }
    return std::nullopt;
}

ConnectPhase host_transport_helper(std::int32_t kind)
{
    // As unsigned, a negative kind becomes huge and fails the one range test: -1 falls back to
    // trying_lan_direct, while 5 maps to 8, trying_steam.
    const auto unsigned_kind = static_cast<std::uint32_t>(kind);
    if (unsigned_kind <= 5)
        return static_cast<ConnectPhase>(kind + 3);
    return ConnectPhase::trying_lan_direct;
}
