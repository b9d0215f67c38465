/*
 * Turns each matchmaking operation into one HTTP request to the room server and passes the parsed
 * reply to the matching reader. An operation fails if either the exchange or the reader does, with
 * the message in error when there is one. All requests share the CA file and the cancel flag held
 * by the object, so a single flag stops whatever the object is doing.
 */
#include "brindle/online/room_server_matchmaking.h"

#include "brindle/net/peer_text.h"
#include "brindle/online/room_json.h"
#include "brindle/online/room_server_replies.h"
#include "brindle/online/room_server_requests.h"

namespace {

using nlohmann::json;

// The code names one path segment whatever the peer or the player typed into it.
std::string room_path(const std::string& code, const char* tail)
{
    // Normalizing has to come before encoding, or blanks would survive as escapes. The code " ab
    // 3x" with the tail "/join" gives "/rooms/AB3X/join".
    return "/rooms/" + percent_encode_segment(normalize_room_code(code)) + tail;
}

} // namespace

bool RoomServerMatchmaking::create_room(const std::string& base_url, const RoomInfo& room,
                                        CreateRoomResult& result, std::string& error)
{
    const auto reply =
        room_server_post_json(base_url, "/rooms/create", room_to_json(room), error, ca_file_, cancel_);
    // The reader runs only if a reply arrived, so result is untouched when the exchange fails.
    return reply && read_create_room_reply(*reply, result, error);
}

bool RoomServerMatchmaking::join_room(const std::string& base_url, const std::string& code,
                                      const std::string& display_name, const std::string& join_token,
                                      std::string& member_id, std::string& error)
{
    json body = {{"display_name", display_name}};
    // Without a token the key is left out altogether, not sent as an empty string.
    if (!join_token.empty())
        body["join_token"] = join_token;
    const auto reply =
        room_server_post_json(base_url, room_path(code, "/join"), body, error, ca_file_, cancel_);
    return reply && read_join_room_reply(*reply, member_id, error);
}

bool RoomServerMatchmaking::join_attempt(const std::string& base_url, const std::string& code,
                                         const std::string& display_name, JoinAttemptResult& result,
                                         std::string& error)
{
    const json body = {{"display_name", display_name}};
    const auto reply =
        room_server_post_json(base_url, room_path(code, "/join_attempt"), body, error, ca_file_, cancel_);
    return reply && read_join_attempt_reply(*reply, result, error);
}

// Any reply the exchange accepts counts as success; its content is not looked at. The host secret
// is sent only when there is one, so a guest's request has no such key.
bool RoomServerMatchmaking::leave_room(const std::string& base_url, const std::string& code,
                                       const std::string& member_id, const std::string& host_secret,
                                       std::string& error)
{
    json body = {{"member_id", member_id}};
    if (!host_secret.empty())
        body["host_secret"] = host_secret;
    return room_server_post_json(base_url, room_path(code, "/leave"), body, error, ca_file_, cancel_)
        .has_value();
}

// Unlike in leave_room and heartbeat, the host secret is part of the body even when it is empty.
bool RoomServerMatchmaking::remove_member(const std::string& base_url, const std::string& code,
                                          const std::string& host_secret, const std::string& member_id,
                                          std::string& error)
{
    const json body = {{"host_secret", host_secret}, {"member_id", member_id}};
    return room_server_post_json(base_url, room_path(code, "/remove_member"), body, error, ca_file_, cancel_)
        .has_value();
}

bool RoomServerMatchmaking::heartbeat(const std::string& base_url, const std::string& code,
                                      const std::string& member_id, const std::string& display_name,
                                      const std::string& host_secret, const RoomInfo* room,
                                      std::string& error)
{
    json body = {{"member_id", member_id}, {"display_name", display_name}};
    if (!host_secret.empty())
        body["host_secret"] = host_secret;
    // A null room sends a plain sign of life; otherwise the room's current description travels
    // with it.
    if (room != nullptr)
        body["room"] = room_to_json(*room);
    return room_server_post_json(base_url, room_path(code, "/heartbeat"), body, error, ca_file_, cancel_)
        .has_value();
}

bool RoomServerMatchmaking::get_room(const std::string& base_url, const std::string& code, RoomInfo& room,
                                     std::string& error)
{
    const auto reply = room_server_get(base_url, room_path(code, ""), error, ca_file_, cancel_);
    return reply && read_get_room_reply(*reply, room, error);
}

// False means that the exchange failed, and rooms is then unchanged. A reply of the wrong shape
// still returns true, with an empty list.
bool RoomServerMatchmaking::list_rooms(const std::string& base_url, std::vector<RoomInfo>& rooms,
                                       std::string& error)
{
    const auto reply = room_server_get(base_url, "/rooms", error, ca_file_, cancel_);
    if (!reply)
        return false;
    read_list_rooms_reply(*reply, rooms);
    return true;
}

bool RoomServerMatchmaking::room_server_health(const std::string& base_url, RoomServerHealth& health,
                                               std::string& error)
{
    const auto reply = room_server_get(base_url, "/health", error, ca_file_, cancel_);
    // A server that answers but reports ok as false also gives false. health has been filled by
    // then and error may be empty, so the caller can tell this from a failed exchange.
    return reply && read_health_reply(*reply, health, error) && health.ok;
}
