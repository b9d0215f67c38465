#pragma once

#include <string>

struct SessionState;

// The host program's session callbacks: a user pointer, then seven function slots.
// Only the first (players changed) and the fifth (readiness) are called by the
// framework core; the others belong to the session code.
struct SessionCallbacks {
    using PlayersChanged = void (*)(void* user, SessionState& session);
    using Readiness = bool (*)(void* user, SessionState& session, std::string& message);

    void* user = nullptr;
    PlayersChanged players_changed = nullptr;
    void* slot2 = nullptr;
    void* slot3 = nullptr;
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
