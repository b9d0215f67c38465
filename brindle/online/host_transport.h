#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brindle/api/room_info.h"
#include "brindle/online/connect_phase.h"
#include "brindle/online/resolved_host_transport.h"

// The room's candidates in order of trial (stable by priority); the realtime endpoint
// stands in as one direct candidate only when the host listed none.
std::vector<ConnectionCandidate> build_host_transport_candidates(const RoomInfo& room);

// Splits at the last colon; the port is read as strtol would and must be 1 to 65535.
// The outputs hold meaning only on true.
bool parse_transport_port(const std::string& endpoint, std::string& host, std::uint16_t& port);

// The first candidate of a kind this side can use (loopback, LAN, public direct) whose
// endpoint parses.
std::optional<ResolvedHostTransport> resolve_host_transport(const RoomInfo& room);

ConnectPhase host_transport_helper(std::int32_t kind);
