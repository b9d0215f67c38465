/*
 * Defines the blocking interface to the room service, covering a room's life from creation through
 * joining and heartbeats to leaving. Since each call waits for its request, callers that must not
 * stall run it on another thread.
 */
#pragma once

#include <string>
#include <vector>

#include "brindle/api/room_info.h"
#include "brindle/online/create_room_result.h"
#include "brindle/online/join_attempt_result.h"

// The room service: each operation blocks for one request, returns true on success and
// otherwise writes the reason into error, which success leaves untouched.
class IMatchmaking {
public:
    virtual ~IMatchmaking() = default;
    virtual bool create_room(const std::string& base_url, const RoomInfo& room, CreateRoomResult& result,
                             std::string& error) = 0;
    // Takes the token that a join attempt hands out and, on success, gives the new member's id.
    virtual bool join_room(const std::string& base_url, const std::string& code,
                           const std::string& display_name, const std::string& join_token,
                           std::string& member_id, std::string& error) = 0;
    virtual bool join_attempt(const std::string& base_url, const std::string& code,
                              const std::string& display_name, JoinAttemptResult& result,
                              std::string& error) = 0;
    virtual bool leave_room(const std::string& base_url, const std::string& code,
                            const std::string& member_id, const std::string& host_secret,
                            std::string& error) = 0;
    // host_secret comes before member_id here but after it in leave_room. Both are strings, so the
    // compiler accepts swapped arguments.
    virtual bool remove_member(const std::string& base_url, const std::string& code,
                               const std::string& host_secret, const std::string& member_id,
                               std::string& error) = 0;
    // room is a pointer so that it can be absent: a queued heartbeat carries a room only while
    // this side hosts.
    virtual bool heartbeat(const std::string& base_url, const std::string& code, const std::string& member_id,
                           const std::string& display_name, const std::string& host_secret,
                           const RoomInfo* room, std::string& error) = 0;
    virtual bool get_room(const std::string& base_url, const std::string& code, RoomInfo& room,
                          std::string& error) = 0;
    virtual bool list_rooms(const std::string& base_url, std::vector<RoomInfo>& rooms,
                            std::string& error) = 0;
};
