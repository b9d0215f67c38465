#include "brindle/api/session_state.h"
#include "brindle/online/online_session.h"

std::int32_t session_player_count(const SessionState& session)
{
    const auto local = static_cast<std::int32_t>(session.players.size());
    const auto others = [&](const std::vector<RoomMember>& members) {
        std::int32_t count = 0;
        for (const RoomMember& member : members)
            count += session.member_id.empty() || member.member_id != session.member_id ? 1 : 0;
        return count;
    };
    if (session.remote_players_reported)
        return local + others(session.remote_players);
    if (!session.room_code.empty()) {
        if (session.player_count > 0)
            return session.player_count;
        return session.room_members.empty() ? local : static_cast<std::int32_t>(session.room_members.size());
    }
    if (session.in_session)
        return local + others(session.room_members);
    return local;
}
