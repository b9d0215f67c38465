/*
 * Decides whether a game may start, calls the start handler and explains the outcome in message. A
 * player who joined a session needs a way in and a host already in game; a local player or a host
 * must pass the ready check instead. The return value is what the handler call reported.
 */
#include "brindle/api/brindle.h"
#include "brindle/api/host_handler.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/page_handler.h"
#include "brindle/online/online_session.h"

namespace {

constexpr const char* kInGame = "in_game";

} // namespace

bool brindle_start_game(BrindleHandle* handle, std::string& message)
{
    BrindleContext& context = brindle_context(handle);
    SessionState& session = context.session;
    context.refresh_players();
    const SessionDescriptor& descriptor = session.descriptor;
    const bool way_in = !descriptor.realtime_endpoint.empty() || !descriptor.connection_candidates.empty();
    const bool joined = session.in_session && !session.hosting;
    if (joined) {
        if (!way_in || descriptor.session_phase != kInGame) {
            message = "Waiting For Host To Start";
            // A caller may pass session.status_text itself as message; the address test then skips
            // the needless self-copy.
            if (&message != &session.status_text)
                session.status_text = message;
            return false;
        }
    } else if (!context.check_players_ready(message)) {
        return false;
    }
    const bool called = try_call_handler(context.handlers, context.main_menu_handlers[0], 0);
    if (called) {
        if (!session.in_session) {
            message = "Starting local game";
        } else if (session.hosting) {
            // Set before the poll, so the context handed to it already carries the phase that the
            // joined branch above tests for.
            session.descriptor.session_phase = kInGame;
            poll_matchmaking_now(context);
            message = "Starting hosted game";
        } else {
            message = "Entering hosted game";
        }
    } else {
        message = "Cannot start game: no start callback registered";
    }
    if (&message != &session.status_text)
        session.status_text = message;
    return called;
}
