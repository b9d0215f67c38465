/*
 * Parses room server replies and reads them into result types. parse_room_server_reply turns the
 * body into JSON, and the read functions then take the keys they need from it. Those that can fail
 * build a local value and move it out at the end, so the caller's object is unchanged on failure.
 * Exception texts pass through shown_peer_text first, since they can quote bytes the server sent.
 */
#include "brindle/online/room_server_replies.h"

#include <algorithm>

#include "brindle/net/json_reads.h"
#include "brindle/net/peer_text.h"
#include "brindle/online/online_limits.h"
#include "brindle/online/room_json.h"

namespace {

using nlohmann::json;

// Sixty-four open levels are accepted; the bracket that opens the sixty-fifth fails the reply.
constexpr int kRepliesMaxDepth = 64;

// Deeper nesting than any room needs fails before the parser takes it in.
bool replies_nested_too_deep(const std::string& body)
{
    // Brackets inside strings are text and must not count. The escape state keeps a quote written
    // as \" from ending the string early, which would make the rest of it look like structure.
    // Broken JSON is left for the parser to reject.
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : body) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kRepliesMaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Runs a group of typed reads as one unit: the first mistyped key throws, the remaining reads are
// skipped and the exception becomes a message.
template <typename Read>
bool replies_read(Read read, std::string& error)
{
    try {
        read();
        return true;
    } catch (const json::exception& e) {
        error = shown_peer_text(e.what());
        return false;
    }
}

void replies_read_udp_service(const json& group, RoomServerHealth::UdpService& service)
{
    service.enabled = online_read_flag(group, "enabled", false);
    service.host = online_read_text(group, "host");
    service.port = online_read_number<std::int32_t>(group, "port", 0);
    service.protocol = online_read_text(group, "protocol");
}

// Null for an absent key, a value that is not an object, or a parent that is not one, so optional
// groups need no further checks. The pointer refers into parent and lives no longer than it does.
const json* replies_object_at(const json& parent, const char* key)
{
    const auto found = parent.find(key);
    return found != parent.end() && found->is_object() ? &*found : nullptr;
}

} // namespace

std::optional<nlohmann::json> parse_room_server_reply(const std::string& body, std::string& error)
{
    // Must precede the parse, since its purpose is to keep such a body away from the parser.
    if (replies_nested_too_deep(body)) {
        error = "Room server reply nested too deep";
        return std::nullopt;
    }
    try {
        return json::parse(body);
    } catch (const json::exception& e) {
        error = shown_peer_text(e.what());
        return std::nullopt;
    }
}

bool read_create_room_reply(const nlohmann::json& reply, CreateRoomResult& result, std::string& error)
{
    CreateRoomResult read;
    if (!replies_read(
            [&] {
                read.room_code = online_read_text(reply, "room_code");
                read.host_secret = online_read_text(reply, "host_secret");
                read.member_id = online_read_text(reply, "member_id");
            },
            error))
        return false;
    result = std::move(read);
    return true;
}

bool read_join_room_reply(const nlohmann::json& reply, std::string& member_id, std::string& error)
{
    std::string read;
    if (!replies_read([&] { read = online_read_text(reply, "member_id"); }, error))
        return false;
    member_id = std::move(read);
    return true;
}

bool read_join_attempt_reply(const nlohmann::json& reply, JoinAttemptResult& result, std::string& error)
{
    JoinAttemptResult read;
    if (!replies_read(
            [&] {
                read.join_attempt_id = online_read_text(reply, "join_attempt_id");
                read.join_token = online_read_text(reply, "join_token");
                read.punch_secret = online_read_text(reply, "punch_secret");
                read.relay_allocation_id = online_read_text(reply, "relay_allocation_id");
                read.relay_secret = online_read_text(reply, "relay_secret");
            },
            error))
        return false;
    // find returns end() when reply is not an object, so no separate test is needed.
    const auto room = reply.find("room");
    // An unreadable room keeps the defaults; the attempt itself went through.
    if (room != reply.end() && !room_from_json(*room, read.room))
        read.room = RoomInfo{};
    result = std::move(read);
    return true;
}

bool read_get_room_reply(const nlohmann::json& reply, RoomInfo& room, std::string& error)
{
    if (!reply.is_object()) {
        error = "Room server reply is not an object";
        return false;
    }
    const auto found = reply.find("room");
    // error is left as it was, so a caller that passed an empty string can supply its own text, as
    // join_room_by_code does through join_reason_or.
    if (found == reply.end() || !found->is_object())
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

// Never fails: a reply of the wrong shape gives an empty list, and an unreadable room is dropped
// without affecting its neighbours.
void read_list_rooms_reply(const nlohmann::json& reply, std::vector<RoomInfo>& rooms)
{
    rooms.clear();
    if (!reply.is_object())
        return;
    const auto list = reply.find("rooms");
    if (list == reply.end() || !list->is_array())
        return;
    // Bounded by the limit, so the length of the server's list cannot decide how much is allocated
    // here.
    rooms.reserve(std::min(list->size(), kMaxListedRooms));
    for (const json& element : *list) {
        if (rooms.size() == kMaxListedRooms)
            break;
        RoomInfo room;
        if (room_from_json(element, room))
            rooms.push_back(std::move(room));
    }
}

bool read_health_reply(const nlohmann::json& reply, RoomServerHealth& health, std::string& error)
{
    RoomServerHealth read;
    if (!replies_read(
            [&] {
                read.ok = online_read_flag(reply, "ok", false);
                const json* realnet = replies_object_at(reply, "realnet");
                // Leaves only the lambda, and the read still succeeds; the directory and both UDP
                // services then keep their disabled defaults.
                if (realnet == nullptr)
                    return;
                if (const json* directory = replies_object_at(*realnet, "room_directory")) {
                    read.room_directory.enabled = online_read_flag(*directory, "enabled", false);
                    read.room_directory.protocol = online_read_text(*directory, "protocol");
                }
                if (const json* punch = replies_object_at(*realnet, "punch_udp"))
                    replies_read_udp_service(*punch, read.punch_udp);
                if (const json* relay = replies_object_at(*realnet, "relay_udp"))
                    replies_read_udp_service(*relay, read.relay_udp);
            },
            error))
        return false;
    health = std::move(read);
    return true;
}
