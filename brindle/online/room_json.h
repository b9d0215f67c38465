#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "brindle/api/room_info.h"

// Every POSIX-locale white space removed, ASCII letters upper-cased; nothing else checked.
std::string normalize_room_code(std::string code);

// True when value is an object whose keys have their types; false otherwise, the room
// untouched when value is not an object. When error is given, a mistyped key's message
// goes there.
bool room_from_json(const nlohmann::json& value, RoomInfo& room, std::string* error = nullptr);

// The room description the host sends: no room code, player count or members.
nlohmann::json room_to_json(const RoomInfo& room);
