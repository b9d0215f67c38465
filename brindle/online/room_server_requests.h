#pragma once

#include <atomic>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "brindle/online/room_server_address.h"

// https:// (port 443 when none), or http:// to 127.0.0.1 or localhost only; the host
// only letters, digits, "." and "-". Any path is dropped. address arrives preset.
bool parse_room_server_url(const std::string& base_url, RoomServerAddress& address, std::string& error);

// One request to the server's root path; the parsed reply on a 2xx with a JSON body
// (at most 1 MiB, nested at most 64 deep). ca_file, when set, is the only trusted CA;
// cancel, when set, cuts the exchange short once it turns true.
std::optional<nlohmann::json> room_server_get(const std::string& base_url, const std::string& path,
                                              std::string& error, const std::string& ca_file = {},
                                              const std::atomic<bool>* cancel = nullptr);
std::optional<nlohmann::json> room_server_post_json(const std::string& base_url, const std::string& path,
                                                    const nlohmann::json& body, std::string& error,
                                                    const std::string& ca_file = {},
                                                    const std::atomic<bool>* cancel = nullptr);
