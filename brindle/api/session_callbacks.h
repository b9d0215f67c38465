#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/game_setting_entry.h"

struct SessionState;

// The host program's session callbacks: a user pointer, then seven function slots.
// The framework core calls the first (players changed) and the fifth (readiness), the
// game settings page the second and third; the others belong to the session code.
struct SessionCallbacks {
    using PlayersChanged = void (*)(void* user, SessionState& session);
    using Readiness = bool (*)(void* user, SessionState& session, std::string& message);
    // The game's lobby settings: appends to the list, which arrives empty.
    using GameSettings = void (*)(void* user, SessionState& session, std::vector<GameSettingEntry>& entries);
    // Sets the setting of that key and tag to the option index; false when refused.
    using SetGameSetting = bool (*)(void* user, SessionState& session, const char* key, std::int32_t tag,
                                    std::int32_t option);

    void* user = nullptr;
    PlayersChanged players_changed = nullptr;
    GameSettings game_settings = nullptr;
    SetGameSetting set_game_setting = nullptr;
    void* slot4 = nullptr;
    Readiness readiness = nullptr;
    void* slot6 = nullptr;
    void* slot7 = nullptr;
};

// The host program's transport callbacks: four (function, user pointer) pairs: start
// hosting, connect, stop the transport, kick a remote player. Kept for the session code.
struct HostCallbacks {
    void* slots[8] = {};
};
