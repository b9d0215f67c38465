#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "brindle/api/game_setting_entry.h"
#include "brindle/api/room_member.h"
#include "brindle/api/session_descriptor.h"

struct SessionState;

// The host program's session callbacks: one user value shared by all, then seven
// function slots; a null slot is not registered.
struct SessionCallbacks {
    using SyncState = void (*)(void* user, SessionState& session);
    using GameSettings = void (*)(void* user, SessionState& session, std::vector<GameSettingEntry>& entries);
    using SetGameSetting = bool (*)(void* user, SessionState& session, const char* key, std::int32_t tag,
                                    std::int32_t option);
    using GameConfig = nlohmann::json (*)(void* user, SessionState& session);
    using CheckPlayers = bool (*)(void* user, SessionState& session, std::string& message);
    using RoomConfig = bool (*)(void* user, SessionState& session, const SessionDescriptor& room,
                                std::string& message);

    void* user = nullptr;
    SyncState sync_state = nullptr; // after every player refresh and readiness check
    GameSettings game_settings = nullptr;
    SetGameSetting set_game_setting = nullptr;
    GameConfig game_config = nullptr; // becomes the descriptor's game_config
    CheckPlayers check_players = nullptr;
    RoomConfig check_room_config = nullptr; // may refuse a room before it is joined
    RoomConfig apply_room_config = nullptr;
};

struct HostTransportResult {
    bool ok = false;
    std::string message;  // the reason on failure
    std::string endpoint; // where the transport listens
};

struct JoinTransportResult {
    bool ok = false;
    bool pending = false; // still connecting; the game reports the end later
    std::string message;
};

struct CallbackResult {
    bool ok = false;
    std::string message;
};

// The host program's transport: four callbacks, each with its own user value passed
// back first; a null callback is not registered.
struct HostCallbacks {
    using HostTransport = HostTransportResult (*)(void* user, SessionState& session, std::uint16_t port);
    using JoinTransport = JoinTransportResult (*)(void* user, SessionState& session, const char* host,
                                                  std::uint16_t port);
    using StopTransport = CallbackResult (*)(void* user, SessionState& session);
    using KickClient = CallbackResult (*)(void* user, SessionState& session, const RoomMember& member);

    HostTransport host_transport = nullptr;
    void* host_transport_user = nullptr;
    JoinTransport join_transport = nullptr;
    void* join_transport_user = nullptr;
    StopTransport stop_transport = nullptr;
    void* stop_transport_user = nullptr;
    KickClient kick_client = nullptr;
    void* kick_client_user = nullptr;
};
