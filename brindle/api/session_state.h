#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/local_player.h"
#include "brindle/api/room_info.h"
#include "brindle/api/room_member.h"
#include "brindle/api/session_descriptor.h"

// The local side of a session: this machine's name, its local players, and the state
// the session code keeps. Defaults are those of a machine in no session.
struct SessionState {
    std::string display_name;     // offered for a hosted room; adopted from a room that has one
    std::int32_t visibility = 0;  // 0 direct sessions only, 1 a public room on the room server
    std::int32_t max_players = 8; // taken as at least 1 wherever it is published
    std::int32_t selected_player = 0;
    std::vector<LocalPlayer> players;
    std::string server_url; // the room server's base URL, filled once
    std::string direct_host = "127.0.0.1";
    std::uint32_t direct_port = 35355;
    std::string room_code;
    std::string member_id;   // ours in that room
    std::string host_secret; // while we host it; a credential, never shown
    std::string status_text; // the last operation's outcome
    std::string last_error;  // the last failure; emptied by each success
    std::string endpoint;    // ours when hosting, the host's when joined
    std::string connecting_endpoint;
    // From the last join-attempt reply; credentials, never shown.
    std::string join_attempt_id;
    std::string join_token;
    std::string punch_secret;
    std::string relay_allocation_id;
    std::string relay_secret;
    std::int32_t connect_phase = 0; // a ConnectPhase
    std::string connect_candidate;  // kind name of the connection tried or used
    RoomInfo pending_room;          // the room being joined
    bool in_session = false;
    bool hosting = false;
    bool transport_joining = false;       // the game's join is still pending
    bool transport_join_for_room = false; // and belongs to a public-room join
    // One counter per request kind: a result is applied only when it answers the latest.
    bool heartbeat_pending = false;
    std::uint64_t heartbeat_request_id = 0;
    bool list_pending = false;
    std::uint64_t list_request_id = 0;
    bool resolve_pending = false;
    std::uint64_t resolve_request_id = 0;
    std::string resolve_code;
    bool host_pending = false;
    std::uint64_t host_request_id = 0;
    bool attempt_pending = false;
    std::uint64_t attempt_request_id = 0;
    bool join_pending = false;
    std::uint64_t join_request_id = 0;
    std::uint64_t leave_request_id = 0;
    bool kick_pending = false;
    std::uint64_t kick_request_id = 0;
    double heartbeat_due = 0.0; // run time seconds
    double room_list_due = 0.0;
    std::int32_t player_count = 0;
    std::vector<std::string> room_codes;    // of rooms, in list order
    std::vector<RoomInfo> rooms;            // the visible public rooms
    std::vector<RoomMember> room_members;   // the room server's view of our room
    std::vector<RoomMember> remote_players; // the game's view
    bool remote_players_reported = false;   // the game has reported remote_players this session
    bool players_locked = false;
    SessionDescriptor descriptor; // the current session's: ours when hosting, the host's when joined
};
