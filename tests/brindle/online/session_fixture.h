#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/online/i_matchmaking.h"
#include "brindle/support/data_folder.h"

namespace brindle_test {

// A room service that answers from its fields and records each call as one line.
class ScriptedRooms : public IMatchmaking {
public:
    bool create_ok = true;
    CreateRoomResult created{"AB12", "hs", "m0"};
    bool get_ok = true;
    RoomInfo room;
    bool heartbeat_ok = true;
    bool attempt_ok = true;
    JoinAttemptResult attempt;
    bool join_ok = true;
    std::string joined_member = "m9";
    bool leave_ok = true;
    bool remove_ok = true;
    bool list_ok = true;
    std::vector<RoomInfo> list;
    std::string reason; // given by every failing call
    std::vector<std::string> calls;
    std::optional<RoomInfo> heartbeat_room; // the last heartbeat's description

    bool create_room(const std::string&, const RoomInfo& described, CreateRoomResult& result,
                     std::string& error) override;
    bool join_room(const std::string&, const std::string& code, const std::string&, const std::string&,
                   std::string&, std::string& error) override;
    bool join_attempt(const std::string&, const std::string& code, const std::string&, JoinAttemptResult&,
                      std::string& error) override;
    bool leave_room(const std::string&, const std::string& code, const std::string& member_id,
                    const std::string& host_secret, std::string& error) override;
    bool remove_member(const std::string&, const std::string& code, const std::string&,
                       const std::string& member_id, std::string& error) override;
    bool heartbeat(const std::string&, const std::string& code, const std::string& member_id,
                   const std::string& display_name, const std::string& host_secret, const RoomInfo* described,
                   std::string& error) override;
    bool get_room(const std::string&, const std::string& code, RoomInfo& out, std::string& error) override;
    bool list_rooms(const std::string&, std::vector<RoomInfo>& rooms, std::string& error) override;

private:
    bool answer(bool ok, std::string& error) const;
};

// The game's transport: answers host_transport from its fields and counts the calls.
struct FakeTransport {
    bool host_ok = true;
    std::string message;
    std::string endpoint = "192.168.0.2:35355";
    int hosts = 0;
    int stops = 0;
    std::uint16_t port = 0;
    bool join_ok = true;
    bool join_pending = false;
    std::string join_message;
    std::vector<std::string> joins; // "host port" of each join_transport call
    bool kick_ok = true;
    std::string kick_message;
    std::vector<std::string> kicks; // member ids
};

// A framework object on a fresh data folder, the fake transport registered.
class SessionTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    BrindleContext& context() { return brindle_context(&handle); }
    SessionState& session() { return context().session; }
    // Texts of the notifications pushed so far, with their kinds.
    std::vector<std::pair<std::string, std::int32_t>> notices() const;
    void register_transport();
    // A room another machine hosts: one member, reachable on one LAN candidate.
    static RoomInfo hosted_room(const std::string& code, const std::string& endpoint = "10.0.0.7:35355");
    // A member of room AB12 (not hosting) with the id given.
    void join_as_member(const std::string& member_id);

    BrindleHandle handle;
    FakeTransport transport;
    ScriptedRooms rooms;
};

RoomMember room_member(const std::string& id, const std::string& name, const std::string& label = "");

} // namespace brindle_test
