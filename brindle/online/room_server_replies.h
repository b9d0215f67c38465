#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "brindle/api/room_info.h"
#include "brindle/online/create_room_result.h"
#include "brindle/online/join_attempt_result.h"
#include "brindle/online/room_server_health.h"

// The room server's reply bodies, apart from the exchange that brings them: each reader
// fills its record only when the whole reply read, and a reply of the wrong shape fails
// with the JSON library's message (as a peer's text) instead of ending the program.

// A 2xx body as JSON: nested at most 64 deep, otherwise the parser's own message.
std::optional<nlohmann::json> parse_room_server_reply(const std::string& body, std::string& error);

bool read_create_room_reply(const nlohmann::json& reply, CreateRoomResult& result, std::string& error);
bool read_join_room_reply(const nlohmann::json& reply, std::string& member_id, std::string& error);
// The room under "room" is optional: one that does not read leaves the defaults.
bool read_join_attempt_reply(const nlohmann::json& reply, JoinAttemptResult& result, std::string& error);
// False with the error untouched when "room" is missing or not an object.
bool read_get_room_reply(const nlohmann::json& reply, RoomInfo& room, std::string& error);
// The readable rooms of "rooms", at most kMaxListedRooms; none when there is no such array.
void read_list_rooms_reply(const nlohmann::json& reply, std::vector<RoomInfo>& rooms);
bool read_health_reply(const nlohmann::json& reply, RoomServerHealth& health, std::string& error);
