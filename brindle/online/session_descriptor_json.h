#pragma once

#include <nlohmann/json.hpp>

#include "brindle/api/session_descriptor.h"

// The descriptor as the room server carries it: eleven keys, inline in a room object.
nlohmann::json session_descriptor_to_json(const SessionDescriptor& descriptor);

// False, leaving the descriptor untouched, when value is not an object. A key of the
// wrong type, or a number outside its field's range, raises the JSON library's
// type_error naming what it found; the descriptor then holds what was read before it.
bool session_descriptor_from_json(const nlohmann::json& value, SessionDescriptor& descriptor);
