#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brindle/api/room_info.h"

struct OnlinePageState;
struct PageContext;
struct PageView;
struct SessionState;

// The public rooms, two to a page, filtered by the search text; a joinable row joins.
PageView build_browse_servers_page(const PageContext& context);
// The indexes into rooms of those whose name, host and code (joined by blanks, in that
// order) hold the search text, A to Z lowered on both sides; list order kept.
std::vector<std::int32_t> filter_rooms(const std::vector<RoomInfo>& rooms, std::string_view search);
// Two rooms a page; no room still reads "Page 1 / 1".
void repage_rooms(OnlinePageState& state, std::int32_t matching);
// The help of a room row: host, code, players, state and the ways in.
std::string room_detail_text(const RoomInfo& room, const SessionState& session);
// The value is the page delta.
void change_room_page(PageContext* context, std::uint32_t value);
