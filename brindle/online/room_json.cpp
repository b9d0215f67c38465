/*
 * Converts rooms between JSON and RoomInfo and brings room codes to one spelling. Reading goes
 * through room_from_json, which turns the JSON library's exceptions into a false return; the
 * helpers below it let them pass.
 */
#include "brindle/online/room_json.h"

#include <algorithm>

#include "brindle/core/session_rules.h"
#include "brindle/net/json_reads.h"
#include "brindle/online/online_limits.h"
#include "brindle/online/session_descriptor_json.h"

namespace {

// A fixed list instead of std::isspace, whose answer depends on the locale and which is undefined
// for negative char values.
bool is_posix_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

RoomMember member_from_json(const nlohmann::json& value)
{
    RoomMember member;
    member.member_id = online_read_text(value, "member_id");
    member.display_name = online_read_text(value, "display_name");
    member.client_label = online_read_text(value, "client_label");
    member.last_seen_seconds_ago = online_read_number<std::int32_t>(value, "last_seen_seconds_ago", 0);
    member.is_host = online_read_flag(value, "is_host", false);
    return member;
}

// Starts from an empty room, and an exception midway leaves it partly filled. Callers should read
// into a scratch object or reset it after a failure.
bool read_room(const nlohmann::json& value, RoomInfo& room)
{
    room = RoomInfo{};
    room.room_code = online_read_text(value, "room_code");
    room.session_name = online_read_text(value, "session_name");
    room.host_name = online_read_text(value, "host_name");
    room.privacy = online_read_number<std::int32_t>(value, "privacy", 0);
    room.max_players = online_read_number<std::int32_t>(value, "max_players", 1);
    room.current_players = online_read_number<std::int32_t>(value, "current_players", 0);
    // The descriptor's keys sit beside the room's own in the same object, as room_to_json writes
    // them.
    if (!session_descriptor_from_json(value, room.descriptor))
        return false;
    const auto members = value.find("members");
    if (members == value.end() || !members->is_array())
        return true;
    for (const nlohmann::json& element : *members) {
        // Counts the members kept, so skipped entries do not use up the limit.
        if (room.members.size() == kMaxRoomMembers)
            break;
        if (!element.is_object())
            continue;
        RoomMember member = member_from_json(element);
        if (!member.member_id.empty())
            room.members.push_back(std::move(member));
    }
    return true;
}

} // namespace

std::string normalize_room_code(std::string code)
{
    // For example, " ab 3x" becomes "AB3X"; bytes outside ASCII are kept as they are.
    std::erase_if(code, is_posix_space);
    for (char& c : code)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return code;
}

// A false return does not always come with a message: error stays unset for a non-object or a
// refused descriptor.
bool room_from_json(const nlohmann::json& value, RoomInfo& room, std::string* error)
{
    if (!value.is_object())
        return false;
    try {
        return read_room(value, room);
    } catch (const nlohmann::json::exception& e) {
        if (error != nullptr)
            *error = e.what();
        return false;
    }
}

nlohmann::json room_to_json(const RoomInfo& room)
{
    nlohmann::json out = nlohmann::json::object();
    out["session_name"] = room.session_name;
    out["host_name"] = room.host_name;
    out["privacy"] = room.privacy;
    out["max_players"] = room.max_players;
    const nlohmann::json descriptor = session_descriptor_to_json(room.descriptor);
    for (const auto& [key, value] : descriptor.items())
        out[key] = value;
    // Written after the merge, so this value wins over a descriptor key of the same name.
    out["in_game"] = session_is_in_game(room.descriptor);
    return out;
}
