// Feeds the input as the room server's reply body to each reply reader (a room, the room
// list, a new room, a join and a join attempt, the health report) and as a bare session
// descriptor. None may crash or end the program; what reads is within the bounds a peer
// may make this side hold, and a room or descriptor written and read again is the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "brindle/core/session_rules.h"
#include "brindle/online/online_limits.h"
#include "brindle/online/room_json.h"
#include "brindle/online/room_server_replies.h"
#include "brindle/online/session_descriptor_json.h"
#include "fuzz_check.h"

namespace {

void check_descriptor_bounds(const SessionDescriptor& descriptor)
{
    CHECK(descriptor.connection_candidates.size() <= kMaxRoomCandidates);
    CHECK(descriptor.required_mod_ids == normalize_mod_id_list(descriptor.required_mod_ids));
    CHECK(descriptor.game_config.is_object());
}

void check_room_bounds(const RoomInfo& room)
{
    CHECK(room.members.size() <= kMaxRoomMembers);
    for (const RoomMember& member : room.members)
        CHECK(!member.member_id.empty());
    check_descriptor_bounds(room.descriptor);
}

// The writer names the protocol when the field is empty; everything else comes back.
SessionDescriptor as_written(SessionDescriptor descriptor)
{
    if (descriptor.net_protocol.empty())
        descriptor.net_protocol = session_protocol_id();
    return descriptor;
}

void check_room_round_trip(const RoomInfo& room)
{
    RoomInfo back;
    CHECK(room_from_json(room_to_json(room), back));
    CHECK(back.session_name == room.session_name && back.host_name == room.host_name);
    CHECK(back.privacy == room.privacy && back.max_players == room.max_players);
    CHECK(session_descriptor_equals(back.descriptor, as_written(room.descriptor)));
}

} // namespace

// A cast of an out-of-range number is the fault this target hunts: any report of the
// undefined-behaviour checker ends the run, so the input is kept.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto reply = parse_room_server_reply(body, error);
    if (!reply) {
        CHECK(!error.empty());
        return 0;
    }

    RoomInfo room;
    if (read_get_room_reply(*reply, room, error)) {
        check_room_bounds(room);
        check_room_round_trip(room);
    }

    std::vector<RoomInfo> rooms(3);
    read_list_rooms_reply(*reply, rooms);
    CHECK(rooms.size() <= kMaxListedRooms);
    for (const RoomInfo& listed : rooms)
        check_room_bounds(listed);

    CreateRoomResult created;
    (void)read_create_room_reply(*reply, created, error);
    std::string member_id;
    (void)read_join_room_reply(*reply, member_id, error);
    JoinAttemptResult attempt;
    if (read_join_attempt_reply(*reply, attempt, error))
        check_room_bounds(attempt.room);
    RoomServerHealth health;
    (void)read_health_reply(*reply, health, error);

    SessionDescriptor descriptor;
    bool read = false;
    try {
        read = session_descriptor_from_json(*reply, descriptor);
    } catch (const nlohmann::json::exception&) {
        // A mistyped key is the reader's documented failure.
    }
    if (read) {
        check_descriptor_bounds(descriptor);
        SessionDescriptor back;
        CHECK(session_descriptor_from_json(session_descriptor_to_json(descriptor), back));
        CHECK(session_descriptor_equals(back, as_written(descriptor)));
    }
    return 0;
}
