/*
 * Works out how many players a session holds from the first source that applies: reported remote
 * players, then the room, then the session's members, then the local players alone. Where members
 * are added to the local count, the one with the session's own id is left out, so it is not
 * counted twice.
 */
#include "brindle/api/session_state.h"
#include "brindle/online/online_session.h"

std::int32_t session_player_count(const SessionState& session)
{
    const auto local = static_cast<std::int32_t>(session.players.size());
    const auto others = [&](const std::vector<RoomMember>& members) {
        return count_other_members(members, session.member_id);
    };
    if (session.remote_players_reported)
        return local + others(session.remote_players);
    if (!session.room_code.empty()) {
        // Nothing local is added in a room: player_count 0 with three members gives 3, even with
        // two local players.
        if (session.player_count > 0)
            return session.player_count;
        return session.room_members.empty() ? local : static_cast<std::int32_t>(session.room_members.size());
    }
    if (session.in_session)
        return local + others(session.room_members);
    return local;
}

std::int32_t count_other_members(const std::vector<RoomMember>& members, const std::string& own_id)
{
    const auto all = static_cast<std::int32_t>(members.size());
    // Without an own id nobody can be told apart as this player, and members with an empty id must
    // not match it.
    if (own_id.empty())
        return all;
    // Runs on every lobby frame: a plain walk over the records.
    const RoomMember* member = members.data();
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < all; ++i)
        count += member[i].member_id == own_id ? 0 : 1;
    return count;
}
