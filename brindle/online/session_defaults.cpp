/*
 * Fills the gaps in the session's server URL and descriptor, and builds the descriptor that
 * presents the session. The first function touches only empty fields, so values already chosen
 * survive. The second starts from the stored descriptor, replaces its endpoint and candidates from
 * the current session, takes the game's configuration from a callback and stores the result back.
 */
#include <cstdlib>

#include "brindle/core/brindle_context.h"
#include "brindle/core/session_rules.h"
#include "brindle/online/online_session.h"

void room_server_url(BrindleContext& context)
{
    SessionState& session = context.session;
    if (session.server_url.empty()) {
        // The variable or the loopback default: no settings file names where rooms go.
        const char* from_environment = std::getenv("BRN_ROOM_SERVER_URL");
        // A variable that is set but empty counts as unset.
        if (from_environment != nullptr && from_environment[0] != '\0')
            session.server_url = from_environment;
        else
            session.server_url = "http://127.0.0.1:8788";
    }
    if (session.descriptor.net_protocol.empty())
        session.descriptor.net_protocol = session_protocol_id();
    if (session.descriptor.session_phase.empty())
        session.descriptor.session_phase = "lobby";
}

SessionDescriptor build_session_descriptor(BrindleContext& context)
{
    SessionState& session = context.session;
    SessionDescriptor descriptor = session.descriptor;
    if (descriptor.net_protocol.empty())
        descriptor.net_protocol = session_protocol_id();
    if (descriptor.session_phase.empty())
        descriptor.session_phase = "lobby";
    descriptor.realtime_endpoint = session.endpoint;
    // The copy still carries the candidates of the previous build; without the clear, each call
    // would add another set.
    descriptor.connection_candidates.clear();
    if (!session.endpoint.empty())
        descriptor.connection_candidates.push_back(
            ConnectionCandidate{CandidateKind::lan_direct, 100, session.endpoint, "Direct UDP", ""});
    if (session.visibility == 1)
        descriptor.connection_candidates.push_back(
            ConnectionCandidate{CandidateKind::nat_punch, 200, "", "NAT traversal", ""});
    const SessionCallbacks& callbacks = context.session_callbacks;
    // Runs before game_config, so that callback is handed the session after the sync.
    if (callbacks.sync_state != nullptr)
        callbacks.sync_state(callbacks.user, session);
    if (callbacks.game_config != nullptr)
        descriptor.game_config = callbacks.game_config(callbacks.user, session);
    session.descriptor = descriptor;
    return descriptor;
}
