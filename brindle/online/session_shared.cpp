/*
 * Helpers shared by the online session code: they start the matchmaking client on first use,
 * choose the names to show, clear groups of session fields and report who came and went. The
 * clearing functions work on context.session and overlap without being equal, so the choice
 * between them matters. A new member list is compared with the old one by member_id, stored, and
 * the differences are then announced as notifications.
 */
#include <algorithm>
#include <memory>

#include "brindle/core/brindle_context.h"
#include "brindle/core/notifications.h"
#include "brindle/online/async_matchmaking.h"
#include "brindle/online/online_session.h"

AsyncMatchmakingClient* ensure_matchmaking_client(BrindleContext& context, std::string& error)
{
    return ensure_matchmaking_client(context, error, start_matchmaking_worker);
}

AsyncMatchmakingClient* ensure_matchmaking_client(BrindleContext& context, std::string& error,
                                                  const MatchmakingWorkerStart& start)
{
    // Once a client exists, start is ignored and error is left alone. The context owns the client;
    // callers only borrow the pointer.
    if (context.matchmaking)
        return context.matchmaking.get();
    auto client = std::make_unique<AsyncMatchmakingClient>(start);
    // A null state means that the worker did not start; the local client is then destroyed on
    // return.
    if (client->state == nullptr) {
        // Nothing kept: the next request tries again.
        error = prefixed_message("Cannot start room requests", client->start_error);
        return nullptr;
    }
    context.matchmaking = std::move(client);
    return context.matchmaking.get();
}

std::string remote_player_name(const RoomMember& member)
{
    if (!member.display_name.empty())
        return member.display_name;
    if (!member.member_id.empty())
        return member.member_id;
    return "Remote player";
}

std::string local_player_name(BrindleContext& context)
{
    // The refresh comes first because the profile is looked up by player index right after it.
    context.refresh_players();
    const UserProfile* profile = context.player_user_profile(0);
    if (profile != nullptr && !profile->name.empty())
        return profile->name;
    return "Player";
}

// The pointer leads into members, so it is good only until that vector changes. An empty member_id
// matches the first member whose id is empty, which is why merging tests for that first.
const RoomMember* find_room_member(const std::vector<RoomMember>& members, const std::string& member_id)
{
    const auto found = std::find_if(members.begin(), members.end(),
                                    [&](const RoomMember& member) { return member.member_id == member_id; });
    return found == members.end() ? nullptr : &*found;
}

std::string prefixed_message(const std::string& prefix, const std::string& detail)
{
    return detail.empty() ? prefix : prefix + ": " + detail;
}

void close_transport(BrindleContext& context)
{
    const HostCallbacks& host = context.host_callbacks;
    if (host.stop_transport != nullptr)
        (void)host.stop_transport(host.stop_transport_user, context.session);
}

// Leaves in_session, hosting and the remote players as they are; end_session_with_notice clears
// those as well.
void clear_room_membership(BrindleContext& context)
{
    SessionState& session = context.session;
    session.room_code.clear();
    session.member_id.clear();
    session.host_secret.clear();
    session.room_members.clear();
    session.player_count = 0;
}

// Forgets the join without stopping the transport. join_holds_transport reads two of the flags
// cleared here, so ask it before this call, not after.
void reset_join_state(BrindleContext& context)
{
    SessionState& session = context.session;
    session.host_pending = false;
    session.transport_joining = false;
    session.transport_join_for_room = false;
    session.resolve_pending = false;
    session.attempt_pending = false;
    session.join_pending = false;
    session.kick_pending = false;
    session.resolve_code.clear();
    session.connecting_endpoint.clear();
    session.join_attempt_id.clear();
    session.join_token.clear();
    session.punch_secret.clear();
    session.relay_allocation_id.clear();
    session.relay_secret.clear();
    session.connect_candidate.clear();
    session.connect_phase = 0;
    session.pending_room = RoomInfo{};
}

bool join_holds_transport(const SessionState& session)
{
    return session.transport_joining || session.join_pending;
}

void end_session_with_notice(BrindleContext& context, const std::string& text)
{
    // The stop callback receives the session, so it runs while the room code, ids and secret are
    // still in place.
    close_transport(context);
    SessionState& session = context.session;
    session.room_code.clear();
    session.in_session = false;
    session.hosting = false;
    session.member_id.clear();
    session.host_secret.clear();
    session.room_members.clear();
    session.remote_players.clear();
    session.player_count = 0;
    session.remote_players_reported = false;
    // text must not refer to a session field cleared in this function, such as last_error, because
    // it is read again for the notification at the end.
    session.status_text = text;
    session.last_error.clear();
    push_notification_default(context, text);
}

void merge_member_list(BrindleContext& context, std::vector<RoomMember>& list,
                       const std::vector<RoomMember>& members, bool announce)
{
    // Both differences are taken before list is overwritten. With A and B in list and B and C in
    // members, C has joined and A has left. Members without an id cannot be matched and are not
    // announced.
    if (announce) {
        std::vector<RoomMember> joined;
        std::vector<RoomMember> left;
        for (const RoomMember& member : members)
            if (!member.member_id.empty() && find_room_member(list, member.member_id) == nullptr)
                joined.push_back(member);
        for (const RoomMember& member : list)
            if (!member.member_id.empty() && find_room_member(members, member.member_id) == nullptr)
                left.push_back(member);
        list = members;
        announce_member_changes(context, joined, "joined");
        announce_member_changes(context, left, "left");
        return;
    }
    list = members;
}

// Members sharing a client label are told in one message: labels x, y, x give "2 players joined
// from client x" and then a single message for y. Pass "joined" or "left" as verb, since the
// single message reads anything but "joined" as left.
void announce_member_changes(BrindleContext& context, const std::vector<RoomMember>& members,
                             const std::string& verb)
{
    std::vector<bool> told(members.size(), false);
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (told[i])
            continue;
        const RoomMember& member = members[i];
        std::size_t group = 1;
        if (!member.client_label.empty()) {
            // Looking only ahead is enough: the first member of a group marks the whole group as
            // told, so later ones never get here.
            for (std::size_t j = i + 1; j < members.size(); ++j)
                if (!told[j] && members[j].client_label == member.client_label)
                    ++group;
        }
        if (group > 1) {
            for (std::size_t j = i; j < members.size(); ++j)
                if (members[j].client_label == member.client_label)
                    told[j] = true;
            push_notification_default(context, std::to_string(group) + " players " + verb + " from client " +
                                                   member.client_label);
            continue;
        }
        told[i] = true;
        std::string text = remote_player_name(member) + (verb == "joined" ? " joined" : " left");
        if (!member.client_label.empty())
            text += " from client " + member.client_label;
        push_notification_default(context, text);
    }
}
