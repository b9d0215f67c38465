#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "brindle/online/i_matchmaking.h"
#include "brindle/online/room_server_health.h"

// The room service over HTTP(S) with JSON bodies; one fresh connection per operation.
// ca_file, when given, is the only CA trusted (the system store otherwise).
class RoomServerMatchmaking : public IMatchmaking {
public:
    RoomServerMatchmaking() = default;
    explicit RoomServerMatchmaking(std::string ca_file) : ca_file_(std::move(ca_file)) {}

    bool create_room(const std::string& base_url, const RoomInfo& room, CreateRoomResult& result,
                     std::string& error) override;
    bool join_room(const std::string& base_url, const std::string& code, const std::string& display_name,
                   const std::string& join_token, std::string& member_id, std::string& error) override;
    bool join_attempt(const std::string& base_url, const std::string& code, const std::string& display_name,
                      JoinAttemptResult& result, std::string& error) override;
    bool leave_room(const std::string& base_url, const std::string& code, const std::string& member_id,
                    const std::string& host_secret, std::string& error) override;
    bool remove_member(const std::string& base_url, const std::string& code, const std::string& host_secret,
                       const std::string& member_id, std::string& error) override;
    bool heartbeat(const std::string& base_url, const std::string& code, const std::string& member_id,
                   const std::string& display_name, const std::string& host_secret, const RoomInfo* room,
                   std::string& error) override;
    bool get_room(const std::string& base_url, const std::string& code, RoomInfo& room,
                  std::string& error) override;
    bool list_rooms(const std::string& base_url, std::vector<RoomInfo>& rooms, std::string& error) override;

    bool room_server_health(const std::string& base_url, RoomServerHealth& health, std::string& error);

    // Once the flag turns true, the exchange under way and every later one fail
    // ("Failed to reach room server"); it must outlive the object's calls.
    void set_cancel_flag(const std::atomic<bool>* cancel) { cancel_ = cancel; }

private:
    std::string ca_file_;
    const std::atomic<bool>* cancel_ = nullptr;
};
