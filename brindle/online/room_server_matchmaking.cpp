#include "brindle/online/room_server_matchmaking.h"

#include <algorithm>

#include "brindle/net/peer_text.h"
#include "brindle/online/json_reads.h"
#include "brindle/online/online_limits.h"
#include "brindle/online/room_json.h"
#include "brindle/online/room_server_requests.h"

namespace {

using nlohmann::json;

// The code names one path segment whatever the peer or the player typed into it.
std::string room_path(const std::string& code, const char* tail)
{
    return "/rooms/" + percent_encode_segment(normalize_room_code(code)) + tail;
}

// Reads reply keys; a reply of the wrong shape fails with the library's message.
template <typename Read>
bool read_reply(Read read, std::string& error)
{
    try {
        read();
        return true;
    } catch (const json::exception& e) {
        error = shown_peer_text(e.what());
        return false;
    }
}

void read_udp_service(const json& group, RoomServerHealth::UdpService& service)
{
    service.enabled = online_read_flag(group, "enabled", false);
    service.host = online_read_text(group, "host");
    service.port = online_read_number<std::int32_t>(group, "port", 0);
    service.protocol = online_read_text(group, "protocol");
}

const json* object_at(const json& parent, const char* key)
{
    const auto found = parent.find(key);
    return found != parent.end() && found->is_object() ? &*found : nullptr;
}

} // namespace

bool RoomServerMatchmaking::create_room(const std::string& base_url, const RoomInfo& room,
                                        CreateRoomResult& result, std::string& error)
{
    const auto reply = room_server_post_json(base_url, "/rooms/create", room_to_json(room), error, ca_file_);
    if (!reply)
        return false;
    CreateRoomResult read;
    if (!read_reply(
            [&] {
                read.room_code = online_read_text(*reply, "room_code");
                read.host_secret = online_read_text(*reply, "host_secret");
                read.member_id = online_read_text(*reply, "member_id");
            },
            error))
        return false;
    result = std::move(read);
    return true;
}

bool RoomServerMatchmaking::join_room(const std::string& base_url, const std::string& code,
                                      const std::string& display_name, const std::string& join_token,
                                      std::string& member_id, std::string& error)
{
    json body = {{"display_name", display_name}};
    if (!join_token.empty())
        body["join_token"] = join_token;
    const auto reply = room_server_post_json(base_url, room_path(code, "/join"), body, error, ca_file_);
    if (!reply)
        return false;
    std::string read;
    if (!read_reply([&] { read = online_read_text(*reply, "member_id"); }, error))
        return false;
    member_id = std::move(read);
    return true;
}

bool RoomServerMatchmaking::join_attempt(const std::string& base_url, const std::string& code,
                                         const std::string& display_name, JoinAttemptResult& result,
                                         std::string& error)
{
    const json body = {{"display_name", display_name}};
    const auto reply =
        room_server_post_json(base_url, room_path(code, "/join_attempt"), body, error, ca_file_);
    if (!reply)
        return false;
    JoinAttemptResult read;
    if (!read_reply(
            [&] {
                read.join_attempt_id = online_read_text(*reply, "join_attempt_id");
                read.join_token = online_read_text(*reply, "join_token");
                read.punch_secret = online_read_text(*reply, "punch_secret");
                read.relay_allocation_id = online_read_text(*reply, "relay_allocation_id");
                read.relay_secret = online_read_text(*reply, "relay_secret");
            },
            error))
        return false;
    const auto room = reply->find("room");
    // An unreadable room keeps the defaults; the attempt itself went through.
    if (room != reply->end() && !room_from_json(*room, read.room))
        read.room = RoomInfo{};
    result = std::move(read);
    return true;
}

bool RoomServerMatchmaking::leave_room(const std::string& base_url, const std::string& code,
                                       const std::string& member_id, const std::string& host_secret,
                                       std::string& error)
{
    json body = {{"member_id", member_id}};
    if (!host_secret.empty())
        body["host_secret"] = host_secret;
    return room_server_post_json(base_url, room_path(code, "/leave"), body, error, ca_file_).has_value();
}

bool RoomServerMatchmaking::remove_member(const std::string& base_url, const std::string& code,
                                          const std::string& host_secret, const std::string& member_id,
                                          std::string& error)
{
    const json body = {{"host_secret", host_secret}, {"member_id", member_id}};
    return room_server_post_json(base_url, room_path(code, "/remove_member"), body, error, ca_file_)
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
    if (room != nullptr)
        body["room"] = room_to_json(*room);
    return room_server_post_json(base_url, room_path(code, "/heartbeat"), body, error, ca_file_).has_value();
}

bool RoomServerMatchmaking::get_room(const std::string& base_url, const std::string& code, RoomInfo& room,
                                     std::string& error)
{
    const auto reply = room_server_get(base_url, room_path(code, ""), error, ca_file_);
    if (!reply)
        return false;
    if (!reply->is_object()) {
        error = "Room server reply is not an object";
        return false;
    }
    const auto found = reply->find("room");
    if (found == reply->end() || !found->is_object())
        return false;
    RoomInfo read;
    std::string reason;
    if (!room_from_json(*found, read, &reason)) {
        error = shown_peer_text(reason);
        return false;
    }
    room = std::move(read);
    return true;
}

bool RoomServerMatchmaking::list_rooms(const std::string& base_url, std::vector<RoomInfo>& rooms,
                                       std::string& error)
{
    const auto reply = room_server_get(base_url, "/rooms", error, ca_file_);
    if (!reply)
        return false;
    rooms.clear();
    if (!reply->is_object())
        return true;
    const auto list = reply->find("rooms");
    if (list == reply->end() || !list->is_array())
        return true;
    rooms.reserve(std::min(list->size(), kMaxListedRooms));
    for (const json& element : *list) {
        if (rooms.size() == kMaxListedRooms)
            break;
        RoomInfo room;
        if (room_from_json(element, room))
            rooms.push_back(std::move(room));
    }
    return true;
}

bool RoomServerMatchmaking::room_server_health(const std::string& base_url, RoomServerHealth& health,
                                               std::string& error)
{
    const auto reply = room_server_get(base_url, "/health", error, ca_file_);
    if (!reply)
        return false;
    RoomServerHealth read;
    if (!read_reply(
            [&] {
                read.ok = online_read_flag(*reply, "ok", false);
                const json* realnet = object_at(*reply, "realnet");
                if (realnet == nullptr)
                    return;
                if (const json* directory = object_at(*realnet, "room_directory")) {
                    read.room_directory.enabled = online_read_flag(*directory, "enabled", false);
                    read.room_directory.protocol = online_read_text(*directory, "protocol");
                }
                if (const json* punch = object_at(*realnet, "punch_udp"))
                    read_udp_service(*punch, read.punch_udp);
                if (const json* relay = object_at(*realnet, "relay_udp"))
                    read_udp_service(*relay, read.relay_udp);
            },
            error))
        return false;
    health = std::move(read);
    return health.ok;
}
