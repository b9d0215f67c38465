#include "brindle/online/pages/browse_servers_page.h"

#include <algorithm>

#include "brindle/core/brindle_context.h"
#include "brindle/core/session_rules.h"
#include "brindle/net/peer_text.h"
#include "brindle/online/connect_phase.h"
#include "brindle/online/online_session.h"
#include "brindle/online/pages/online_page_widgets.h"
#include "brindle/online/pages/online_pages.h"
#include "brindle/pages/lists/list_filter.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

constexpr std::int32_t kBrowseRoomsPerPage = 2;
constexpr std::uint8_t kBrowseRowKind = 6;
constexpr std::uint32_t kBrowseSearchField = 2824;
constexpr std::uint32_t kBrowseRefresh = 2724;
constexpr std::uint32_t kBrowseBack = 2730;
constexpr std::uint32_t kBrowseFirstRow = 2725;

struct BrowseRowLook {
    PageColour bg;
    PageColour text;
    PageColour focus;
    PageColour detail;
};

constexpr BrowseRowLook kJoinableLook{
    {24, 24, 32, 255}, {220, 220, 230, 255}, {120, 170, 255, 255}, {130, 230, 150, 255}};
constexpr BrowseRowLook kInGameLook{
    {32, 30, 34, 255}, {150, 145, 155, 255}, {120, 100, 120, 255}, {230, 150, 95, 255}};
constexpr BrowseRowLook kUnavailableLook{
    {32, 30, 34, 255}, {150, 145, 155, 255}, {120, 100, 120, 255}, {220, 115, 115, 255}};
constexpr BrowseRowLook kOwnRoomLook{
    {48, 20, 24, 255}, {155, 145, 150, 255}, {185, 70, 75, 255}, {245, 80, 80, 255}};

bool browse_own_room(const RoomInfo& room, const SessionState& session)
{
    return session.in_session && session.hosting && !session.room_code.empty() &&
           session.room_code == room.room_code;
}

bool browse_room_has_space(const RoomInfo& room)
{
    return room.max_players <= 0 || room.current_players < room.max_players;
}

void apply_row_look(Widget& widget, const BrowseRowLook& look)
{
    widget.bg_color = look.bg;
    widget.text_color = look.text;
    widget.focus_color = look.focus;
    widget.value_text_color = look.detail;
}

std::string browse_status_line(const SessionState& session)
{
    std::string line;
    if (session.transport_joining)
        line = !session.status_text.empty() ? session.status_text : "Joining " + session.connecting_endpoint;
    else
        line = !session.last_error.empty() ? session.last_error : session.status_text;
    line = shown_peer_text(line);
    if (session.connect_phase != static_cast<std::int32_t>(ConnectPhase::idle) &&
        session.connect_phase != static_cast<std::int32_t>(ConnectPhase::connected)) {
        if (!line.empty())
            line += " | ";
        line += connect_phase_name(static_cast<std::uint32_t>(session.connect_phase));
    }
    return line.empty() ? std::string("Public room browser") : line;
}

// Room row or information row for slot k; the texts it points at go into texts.
Widget browse_room_slot(std::int32_t k, const OnlinePageState& state,
                        const std::vector<std::int32_t>& matching, const SessionState& session,
                        std::vector<std::string>& texts, bool& focusable)
{
    const std::uint32_t id = kBrowseFirstRow + static_cast<std::uint32_t>(k);
    const std::uint32_t slot = 420 + static_cast<std::uint32_t>(k);
    focusable = false;
    if (k == 0 && session.rooms.empty()) {
        Widget info = online_widget(id, kBrowseRowKind, slot, "No Public Games");
        info.secondary_text = "Refresh to check the room server again.";
        return info;
    }
    if (k == 0 && matching.empty()) {
        Widget info = online_widget(id, kBrowseRowKind, slot, "No Matching Games");
        info.secondary_text = "Clear or change the search text.";
        return info;
    }
    const std::int64_t position = std::int64_t{state.page} * kBrowseRoomsPerPage + k;
    if (position < 0 || position >= static_cast<std::int64_t>(matching.size()))
        return online_widget(id, kWidgetLabel, slot, "");
    const std::int32_t index = matching[static_cast<std::size_t>(position)];
    if (index < 0 || static_cast<std::size_t>(index) >= session.rooms.size())
        return online_widget(id, kWidgetLabel, slot, "");
    const RoomInfo& room = session.rooms[static_cast<std::size_t>(index)];
    texts.push_back(shown_peer_text(room.session_name.empty() ? room.room_code : room.session_name));
    Widget row = online_widget(id, kBrowseRowKind, slot, texts.back().c_str());
    texts.push_back(room_detail_text(room, session));
    row.secondary_text = texts.back().c_str();
    const bool in_game = session_is_in_game(room.descriptor);
    const BrowseRowLook& unavailable = in_game ? kInGameLook : kUnavailableLook;
    if (session.transport_joining) {
        row.value_text = "JOINING";
        apply_row_look(row, browse_own_room(room, session) ? kOwnRoomLook : unavailable);
    } else if (browse_own_room(room, session)) {
        row.value_text = "YOUR ROOM";
        apply_row_look(row, kOwnRoomLook);
    } else if (browse_room_has_space(room)) {
        row.value_text = in_game ? "IN GAME" : "JOIN";
        apply_row_look(row, kJoinableLook);
        row.on_activate = online_call(online_join_listed_handler, index);
    } else {
        row.value_text = in_game ? "IN GAME" : "FULL";
        apply_row_look(row, unavailable);
    }
    focusable = true;
    return row;
}

} // namespace

std::vector<std::int32_t> filter_rooms(const std::vector<RoomInfo>& rooms, std::string_view search)
{
    std::vector<std::int32_t> out;
    const std::string lowered = lower_ascii(search);
    std::string text;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const RoomInfo& room = rooms[i];
        if (!lowered.empty()) {
            text.clear();
            text.append(room.session_name)
                .append(" ")
                .append(room.host_name)
                .append(" ")
                .append(room.room_code);
            if (!list_filter_matches(lowered, text))
                continue;
        }
        out.push_back(static_cast<std::int32_t>(i));
    }
    return out;
}

void repage_rooms(OnlinePageState& state, std::int32_t matching)
{
    if (matching > kBrowseRoomsPerPage) {
        state.page_count = (matching + kBrowseRoomsPerPage - 1) / kBrowseRoomsPerPage;
        state.page = std::clamp(state.page, 0, state.page_count - 1);
    } else {
        state.page_count = 1;
        state.page = 0;
    }
    state.page_label = list_page_label(state.page, state.page_count);
}

std::string room_detail_text(const RoomInfo& room, const SessionState& session)
{
    std::string text;
    text.reserve(128);
    text += "Host: ";
    text += room.host_name.empty() ? std::string("Unknown") : shown_peer_text(room.host_name);
    if (!room.room_code.empty())
        text += " | Code " + shown_peer_text(room.room_code);
    text += " | Players " + std::to_string(room.current_players) + "/" + std::to_string(room.max_players);
    if (browse_own_room(room, session))
        text += " | Hosting Here | Unavailable";
    else if (browse_room_has_space(room))
        text += session_is_in_game(room.descriptor) ? " | In Game | Joinable" : " | Lobby | Joinable";
    else
        text += " | Full | Unavailable";
    text += " | brindle-roomd";
    if (!room.descriptor.connection_candidates.empty())
        text += " | " + std::to_string(room.descriptor.connection_candidates.size()) + " candidates";
    else if (!room.descriptor.realtime_endpoint.empty())
        text += " | " + shown_peer_text(room.descriptor.realtime_endpoint);
    return text;
}

void change_room_page(PageContext* context, std::uint32_t value)
{
    auto& state = *static_cast<OnlinePageState*>(context->state);
    const std::int32_t last = state.page_count >= 2 ? state.page_count - 1 : 0;
    const std::int64_t next = std::int64_t{state.page} + static_cast<std::int32_t>(value);
    state.page = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 0, last));
    const std::vector<std::int32_t> matching = filter_rooms(context->ctx->session.rooms, state.search_text);
    repage_rooms(state, static_cast<std::int32_t>(matching.size()));
}

PageView build_browse_servers_page(const PageContext& context)
{
    static std::vector<Widget> widgets;
    static std::vector<std::string> texts;
    BrindleContext& ctx = *context.ctx;
    auto& state = *static_cast<OnlinePageState*>(context.state);
    ctx.refresh_players();
    sync_online_page_from_session(state, ctx.session);
    std::string ignored;
    refresh_rooms(ctx, false, ignored);
    const SessionState& session = ctx.session;
    const std::vector<std::int32_t> matching = filter_rooms(session.rooms, state.search_text);
    repage_rooms(state, static_cast<std::int32_t>(matching.size()));

    widgets.clear();
    texts.clear();
    // The rows point into the texts: they must not move while the build adds them.
    if (texts.capacity() < 6)
        texts.reserve(6);
    state.status_line = browse_status_line(session);

    widgets.push_back(online_widget(2700, kWidgetLabel, 401, "Browse Servers"));
    widgets.push_back(online_widget(2701, kWidgetLabel, 402, state.status_line.c_str()));
    widgets.push_back(online_widget(2702, kWidgetLabel, 406, state.page_label.c_str()));
    Widget search = online_widget(kBrowseSearchField, kWidgetTextField, 403, "Search Servers");
    search.secondary_text = "Filters visible rooms by name.";
    search.edit_text = &state.search_text;
    search.edit_max_len = 48;
    search.placeholder = "Room name";
    widgets.push_back(search);
    Widget previous = online_widget(2728, kWidgetButton, 404, "<");
    previous.tab_role = 1;
    if (state.page > 0)
        previous.on_activate = online_call(online_change_room_page_handler, -1);
    previous.nav_down = kBrowseSearchField;
    widgets.push_back(previous);
    Widget next = online_widget(2729, kWidgetButton, 405, ">");
    next.tab_role = 2;
    if (state.page + 1 < state.page_count)
        next.on_activate = online_call(online_change_room_page_handler, +1);
    next.nav_down = kBrowseSearchField;
    widgets.push_back(next);

    std::vector<std::uint32_t> chain;
    const std::size_t first_row = widgets.size();
    for (std::int32_t k = 0; k < kBrowseRoomsPerPage; ++k) {
        bool focusable = false;
        widgets.push_back(browse_room_slot(k, state, matching, session, texts, focusable));
        if (focusable)
            chain.push_back(widgets.back().id);
    }
    Widget refresh = online_widget(kBrowseRefresh, kWidgetButton, 424, "Refresh");
    refresh.on_activate = online_call(online_refresh_rooms_handler, 0);
    refresh.nav_up = chain.empty() ? kBrowseBack : chain.back();
    refresh.nav_down = kBrowseBack;
    refresh.nav_left = kBrowseBack;
    widgets.push_back(refresh);
    Widget back = online_widget(kBrowseBack, kWidgetButton, 430, "Back");
    back.on_activate.type = kPageActionPop;
    back.nav_up = kBrowseRefresh;
    back.nav_right = kBrowseRefresh;
    widgets.push_back(back);

    widgets[3].nav_down = chain.empty() ? kBrowseRefresh : chain.front();
    for (std::size_t j = 0; j < chain.size(); ++j) {
        for (std::size_t w = first_row; w < first_row + kBrowseRoomsPerPage; ++w) {
            if (widgets[w].id != chain[j])
                continue;
            widgets[w].nav_up = j == 0 ? kBrowseSearchField : chain[j - 1];
            widgets[w].nav_down = j + 1 == chain.size() ? kBrowseRefresh : chain[j + 1];
        }
    }

    PageView view;
    view.layout_id = 4;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.default_focus = kBrowseSearchField;
    return view;
}
