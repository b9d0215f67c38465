/*
 * Implements the shared test base: a scripted room service, a fake game transport and builders for
 * rooms and members. The service logs a call, fills the outputs if the matching ok field is set,
 * and returns through answer. SetUp creates the framework object and the default room, but it
 * connects neither the service nor the transport; a test calls register_transport for the latter.
 * Both fakes read their fields at the time of the call, so a test can change the script midway.
 */
#include "brindle/online/session_fixture.h"

#include <cstdlib>

#include "brindle/online/stub_room_server.h"

namespace brindle_test {

// Writes the reason only on failure, so an error text the caller already holds survives a
// successful call.
bool ScriptedRooms::answer(bool ok, std::string& error) const
{
    if (!ok)
        error = reason;
    return ok;
}

bool ScriptedRooms::create_room(const std::string&, const RoomInfo& described, CreateRoomResult& result,
                                std::string& error)
{
    // Logged before the outcome is decided, so failing calls show up in the record too.
    calls.push_back("create " + described.host_name);
    if (create_ok)
        result = created;
    return answer(create_ok, error);
}

bool ScriptedRooms::join_room(const std::string&, const std::string& code, const std::string&,
                              const std::string& join_token, std::string& member_id, std::string& error)
{
    // The parts are joined by single spaces even when empty, so a join to AB12 without a token is
    // logged with a trailing space.
    calls.push_back("join " + code + " " + join_token);
    if (join_ok)
        member_id = joined_member;
    return answer(join_ok, error);
}

bool ScriptedRooms::join_attempt(const std::string&, const std::string& code, const std::string&,
                                 JoinAttemptResult& result, std::string& error)
{
    calls.push_back("join_attempt " + code);
    if (attempt_ok)
        result = attempt;
    return answer(attempt_ok, error);
}

bool ScriptedRooms::leave_room(const std::string&, const std::string& code, const std::string& member_id,
                               const std::string& host_secret, std::string& error)
{
    // The host secret is part of this line, so a test can tell a host's leave from one made with
    // an empty secret.
    calls.push_back("leave " + code + " " + member_id + " " + host_secret);
    return answer(leave_ok, error);
}

bool ScriptedRooms::remove_member(const std::string&, const std::string& code, const std::string&,
                                  const std::string& member_id, std::string& error)
{
    calls.push_back("remove " + code + " " + member_id);
    return answer(remove_ok, error);
}

bool ScriptedRooms::heartbeat(const std::string&, const std::string& code, const std::string& member_id,
                              const std::string& display_name, const std::string&, const RoomInfo* described,
                              std::string& error)
{
    calls.push_back("heartbeat " + code + " " + member_id + " " + display_name +
                    (described != nullptr ? " with room" : ""));
    // Copies the description, since the pointer need not stay valid after the call. A heartbeat
    // without one clears the copy from the heartbeat before.
    heartbeat_room = described != nullptr ? std::optional<RoomInfo>(*described) : std::nullopt;
    return answer(heartbeat_ok, error);
}

bool ScriptedRooms::get_room(const std::string&, const std::string& code, RoomInfo& out, std::string& error)
{
    calls.push_back("get " + code);
    if (get_ok)
        out = room;
    return answer(get_ok, error);
}

bool ScriptedRooms::list_rooms(const std::string&, std::vector<RoomInfo>& rooms, std::string& error)
{
    calls.push_back("list");
    // Replaces the caller's list as a whole; a failed call leaves the old entries in place.
    if (list_ok)
        rooms = list;
    return answer(list_ok, error);
}

void SessionTest::SetUp()
{
    DataFolderTest::SetUp();
    clear_proxy_variables();
    // Must come before the object is created, so that an address set on the machine does not leak
    // into a test.
    unsetenv("BRN_ROOM_SERVER_URL");
    brindle_create(&handle);
    // Matches the default answer of create_room, which names room AB12 and member m0, so a create
    // followed by a get tells one story. Calling SetUp again within a test resets these fields but
    // not the call records.
    rooms.room.room_code = "AB12";
    rooms.room.max_players = 4;
    rooms.room.current_players = 1;
    rooms.room.members = {room_member("m0", "Host")};
}

void SessionTest::TearDown()
{
    // The object goes first, while the data folder it was created on is still set up.
    brindle_shutdown(&handle);
    unsetenv("BRN_ROOM_SERVER_URL");
    DataFolderTest::TearDown();
}

std::vector<std::pair<std::string, std::int32_t>> SessionTest::notices() const
{
    std::vector<std::pair<std::string, std::int32_t>> out;
    for (const Notification& n : brindle_context_const(&handle).notifications)
        out.emplace_back(n.text, n.kind);
    return out;
}

void SessionTest::register_transport()
{
    HostCallbacks callbacks;
    // The lambdas capture nothing and get the fake through the user pointer. It is a fixture
    // member, so it outlives the handle's shutdown in TearDown.
    callbacks.host_transport = [](void* user, SessionState&, std::uint16_t port) {
        auto* t = static_cast<FakeTransport*>(user);
        // Counted whatever host_ok says, so refused attempts are included.
        ++t->hosts;
        t->port = port;
        return HostTransportResult{t->host_ok, t->message, t->endpoint};
    };
    callbacks.host_transport_user = &transport;
    callbacks.stop_transport = [](void* user, SessionState&) {
        ++static_cast<FakeTransport*>(user)->stops;
        return CallbackResult{true, ""};
    };
    callbacks.stop_transport_user = &transport;
    callbacks.join_transport = [](void* user, SessionState&, const char* host, std::uint16_t port) {
        auto* t = static_cast<FakeTransport*>(user);
        t->joins.push_back(std::string(host) + " " + std::to_string(port));
        return JoinTransportResult{t->join_ok, t->join_pending, t->join_message};
    };
    callbacks.join_transport_user = &transport;
    callbacks.kick_client = [](void* user, SessionState&, const RoomMember& member) {
        auto* t = static_cast<FakeTransport*>(user);
        t->kicks.push_back(member.member_id);
        return CallbackResult{t->kick_ok, t->kick_message};
    };
    callbacks.kick_client_user = &transport;
    brindle_set_host_callbacks(&handle, callbacks);
}

RoomInfo SessionTest::hosted_room(const std::string& code, const std::string& endpoint)
{
    RoomInfo room;
    room.room_code = code;
    room.session_name = "Evening";
    room.max_players = 4;
    room.current_players = 1;
    room.descriptor.net_protocol = "brindle-sync-1";
    // The endpoint goes into the candidate alone; the descriptor's realtime_endpoint keeps its
    // default.
    room.descriptor.connection_candidates = {
        ConnectionCandidate{CandidateKind::lan_direct, 100, endpoint, "", ""}};
    RoomMember host = room_member("h0", "Hana");
    host.is_host = true;
    room.members = {host};
    return room;
}

void SessionTest::join_as_member(const std::string& member_id)
{
    // Sets the state directly, with no room request and no transport call, so the records of both
    // fakes stay as they were.
    SessionState& s = session();
    s.in_session = true;
    s.hosting = false;
    s.room_code = "AB12";
    s.member_id = member_id;
}

RoomMember room_member(const std::string& id, const std::string& name, const std::string& label)
{
    RoomMember member;
    member.member_id = id;
    member.display_name = name;
    member.client_label = label;
    return member;
}

} // namespace brindle_test
