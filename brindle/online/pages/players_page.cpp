/*
 * Shows the local and remote players as one paged list, and supplies the remote list, names,
 * detail text and kick rule that the Remote Client page uses too. Registration fills the handler
 * ids that the builds put into their widgets' actions, so it has to run before the first build. A
 * row carries only an index: a local one leads to the player setup page, a remote one to a page
 * that sorts the list again and looks the index up. The page number lives in the page state and is
 * fitted to the current number of players by each build and page change.
 */
#include "brindle/online/pages/players_page.h"

#include <algorithm>
#include <new>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/core/session_rules.h"
#include "brindle/net/peer_text.h"
#include "brindle/online/online_session.h"
#include "brindle/online/pages/online_page_widgets.h"
#include "brindle/online/pages/remote_client_page.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/players/player_setup_page.h"
#include "brindle/players/player_labels.h"

// These ids are zero until register_players_pages runs.
std::uint32_t players_change_page_handler = 0;
std::uint32_t players_add_local_handler = 0;
std::uint32_t players_open_setup_handler = 0;
std::uint32_t players_open_remote_handler = 0;
std::uint32_t players_kick_remote_handler = 0;

namespace {

// Rows take ids from 2420 and layout slots from 420 upwards. An eleventh row would get 2430 and
// 430, which are the id and slot of Back.
constexpr std::int32_t kPlayersRowsPerPage = 4;
constexpr std::uint8_t kPlayersRowKind = 6;
constexpr std::uint32_t kPlayersPrevious = 2404;
constexpr std::uint32_t kPlayersNext = 2405;
constexpr std::uint32_t kPlayersAdd = 2410;
constexpr std::uint32_t kPlayersFirstRow = 2420;
constexpr std::uint32_t kPlayersBack = 2430;

// Counts the remotes through the sorted list, so our own entry is left out just as in
// build_players_page and both arrive at the same page count.
std::int32_t players_page_total(const BrindleContext& ctx)
{
    return static_cast<std::int32_t>(ctx.session.players.size() + sorted_remote_players(ctx).size());
}

} // namespace

void register_players_pages(BrindleContext& ctx)
{
    players_change_page_handler = add_page_handler(ctx.handlers, change_players_page);
    players_add_local_handler = add_page_handler(ctx.handlers, players_page_add_local_player);
    players_open_setup_handler = add_page_handler(ctx.handlers, open_local_player_setup);
    players_open_remote_handler = add_page_handler(ctx.handlers, open_remote_client);
    players_kick_remote_handler = add_page_handler(ctx.handlers, kick_remote_client);
    PageDesc players;
    players.id = kPlayersPageId;
    players.layout_id = 4;
    players.state_size = sizeof(PlayersPageState);
    players.state_align = alignof(PlayersPageState);
    players.init = init_players_page_state;
    players.destroy = destroy_players_page_state;
    players.build = build_players_page;
    register_page(ctx.pages, players);
    // No state size, init or destroy is set here, because the Remote Client build works from the
    // page argument and the context alone.
    PageDesc remote;
    remote.id = kRemoteClientPageId;
    remote.layout_id = 4;
    remote.build = build_remote_client_page;
    register_page(ctx.pages, remote);
}

// The state holds strings, so raw storage needs a real constructor call. The size and alignment
// given at registration describe that storage.
void init_players_page_state(void* state)
{
    new (state) PlayersPageState();
}

// Ends the strings' lifetimes but does not free the storage, which was not allocated here.
void destroy_players_page_state(void* state)
{
    static_cast<PlayersPageState*>(state)->~PlayersPageState();
}

// Returns the peer's text as it came. Both page builds pass it through shown_peer_text before
// showing it, while the sort compares it unchanged.
std::string remote_player_display_name(const RoomMember& member)
{
    if (!member.display_name.empty())
        return member.display_name;
    if (!member.member_id.empty())
        return member.member_id;
    return "Remote Player";
}

std::vector<const RoomMember*> sorted_remote_players(const BrindleContext& ctx)
{
    // The flag decides, not the list's size: once the game has reported an empty list there are no
    // remote players, even if the room still has members.
    const SessionState& session = ctx.session;
    const std::vector<RoomMember>& source =
        session.remote_players_reported ? session.remote_players : session.room_members;
    std::vector<const RoomMember*> out;
    out.reserve(source.size());
    // Without a member id of our own nothing is filtered out; comparing against an empty id would
    // drop members whose id is empty too.
    for (const RoomMember& member : source)
        if (session.member_id.empty() || member.member_id != session.member_id)
            out.push_back(&member);
    // Each name is made once, not in every comparison.
    std::vector<std::pair<std::string, const RoomMember*>> keyed;
    keyed.reserve(out.size());
    for (const RoomMember* member : out)
        keyed.emplace_back(remote_player_display_name(*member), member);
    // Row indices are positions in this order, and the Remote Client page sorts afresh to find its
    // player. Stability keeps members with equal label and name in list order, so unchanged lists
    // give the same index each time.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second->client_label != b.second->client_label)
            return a.second->client_label < b.second->client_label;
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        out[i] = keyed[i].second;
    return out;
}

bool can_kick_remote_player(const BrindleContext& ctx, const RoomMember& member)
{
    const SessionState& session = ctx.session;
    if (!session.in_session || !session.hosting || member.is_host)
        return false;
    const bool game_kicks = ctx.host_callbacks.kick_client != nullptr;
    // The prefix is tested before the room code, so a direct client is judged by the game's
    // callback even while a room is open. kick_remote_client picks its route in the same order;
    // change both together.
    if (member.member_id.starts_with(kDirectClientPrefix))
        return game_kicks;
    if (!session.room_code.empty())
        return !session.host_secret.empty();
    return game_kicks;
}

// Joins the parts that are known with " | ". A nameless guest without label or id in a direct
// lobby, last seen at -3, reads "Remote player | Direct | State Lobby | Last seen 0s ago |
// Host-managed." when there is no endpoint and no right to kick.
std::string remote_player_detail_text(const BrindleContext& ctx, const RoomMember& member)
{
    const SessionState& session = ctx.session;
    std::string text;
    text.reserve(160);
    text += member.is_host ? "Host player" : "Remote player";
    if (!session.room_code.empty())
        text += " | brindle-roomd | Room " + shown_peer_text(session.room_code);
    else if (session.in_session)
        text += " | Direct";
    if (!member.client_label.empty())
        text += " | Client " + shown_peer_text(member.client_label);
    // The phase belongs to the session, so all remote rows show the same one.
    text += session_is_in_game(session.descriptor) ? " | State In Game" : " | State Lobby";
    text += " | Last seen " + std::to_string(std::max(0, member.last_seen_seconds_ago)) + "s ago";
    if (!session.endpoint.empty())
        text += " | Endpoint " + shown_peer_text(session.endpoint);
    if (!member.member_id.empty())
        text += " | " + shown_peer_text(member.member_id);
    text += can_kick_remote_player(ctx, member) ? " | Select for actions." : " | Host-managed.";
    return text;
}

// Rounds the page count up and pulls the page back into range when the list has shrunk. Nine rows
// give (9 + 3) / 4 = 3 pages, so a page of 5 becomes 2, the last one counting from zero.
void repage_players_list(PlayersPageState& state, std::int32_t total)
{
    if (total > kPlayersRowsPerPage) {
        state.page_count = (total + kPlayersRowsPerPage - 1) / kPlayersRowsPerPage;
        state.page = std::clamp(state.page, 0, state.page_count - 1);
    } else {
        state.page_count = 1;
        state.page = 0;
    }
    state.page_label = list_page_label(state.page, state.page_count);
}

void change_players_page(PageContext* context, std::uint32_t value)
{
    auto& state = *static_cast<PlayersPageState*>(context->state);
    // The delta travels as an unsigned value, so 0xFFFFFFFF turns back into -1 here. Adding in 64
    // bits keeps an extreme delta from overflowing before the clamp.
    const std::int64_t next = std::int64_t{state.page} + static_cast<std::int32_t>(value);
    state.page =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 0, std::max(state.page_count - 1, 0)));
    // The clamp above used the page count of the last build. If the list has since shrunk from
    // nine rows to five, a page of 2 is cut to 1 here.
    repage_players_list(state, players_page_total(*context->ctx));
}

void players_page_add_local_player(PageContext* context, std::uint32_t)
{
    BrindleContext& ctx = *context->ctx;
    // The build gives the button no action while locked, but the lock can set in after that build,
    // so it is tested again.
    if (ctx.session.players_locked) {
        ctx.session.status_text = "Player changes locked while game is running";
        return;
    }
    // At the limit this is the last player, whom the setup page then shows.
    const std::int32_t index = ctx.add_local_player();
    push_page_with_arg(*context->stack, kPlayerSetupPage, index);
}

void open_local_player_setup(PageContext* context, std::uint32_t value)
{
    const auto index = static_cast<std::int32_t>(value);
    // The selection is made before the push, so it is already in place when the setup page opens.
    context->ctx->select_local_player(index);
    push_page_with_arg(*context->stack, kPlayerSetupPage, index);
}

void open_remote_client(PageContext* context, std::uint32_t value)
{
    push_page_with_arg(*context->stack, kRemoteClientPageId, static_cast<std::int32_t>(value));
}

PageView build_players_page(const PageContext& context)
{
    // Static because the returned view points into them; the next build overwrites what an earlier
    // view pointed to.
    static std::vector<Widget> widgets;
    static std::vector<std::string> texts;
    BrindleContext& ctx = *context.ctx;
    auto& state = *static_cast<PlayersPageState*>(context.state);
    // Refreshed before the players are counted, so the counts, page total and rows below all
    // describe the same list.
    ctx.refresh_players();
    const SessionState& session = ctx.session;
    const auto locals = static_cast<std::int32_t>(session.players.size());
    const std::vector<const RoomMember*> remotes = sorted_remote_players(ctx);
    const auto remote_count = static_cast<std::int32_t>(remotes.size());
    repage_players_list(state, locals + remote_count);

    widgets.clear();
    texts.clear();
    // The rows point into the texts: they must not move while the build adds them.
    if (texts.capacity() < 12)
        texts.reserve(12);
    // This text and the page label live in the page state, so the widgets' pointers to them
    // outlast this call.
    state.count_text = std::to_string(locals) + (locals == 1 ? " local player" : " local players");
    if (remote_count > 0)
        state.count_text +=
            ", " + std::to_string(remote_count) + (remote_count == 1 ? " remote player" : " remote players");

    const bool has_previous = state.page >= 1;
    const bool has_next = state.page + 1 < state.page_count;
    // Empty at the first page, and shared by the arrow button and each filled row's left
    // direction. The next action works the same way at the last page.
    const PageAction previous_action =
        has_previous ? online_call(players_change_page_handler, -1) : PageAction{};
    const PageAction next_action = has_next ? online_call(players_change_page_handler, +1) : PageAction{};

    widgets.push_back(online_widget(2400, kWidgetLabel, 401, "Players"));
    widgets.push_back(online_widget(2401, kWidgetLabel, 402, state.count_text.c_str()));
    widgets.push_back(online_widget(2403, kWidgetLabel, 406, state.page_label.c_str()));
    // Without an earlier page the widget stays as a blank label, which keeps its position in the
    // vector for the fixed indices used below.
    Widget previous = online_widget(kPlayersPrevious, has_previous ? kWidgetButton : kWidgetLabel, 404,
                                    has_previous ? "<" : "");
    previous.tab_role = 1;
    previous.on_activate = previous_action;
    widgets.push_back(previous);
    Widget next =
        online_widget(kPlayersNext, has_next ? kWidgetButton : kWidgetLabel, 405, has_next ? ">" : "");
    next.tab_role = 2;
    next.on_activate = next_action;
    widgets.push_back(next);

    Widget add = online_widget(kPlayersAdd, kWidgetButton, 403, "Add Local Player");
    // The locked button gets no action but stays in the list, since it is the default focus.
    if (session.players_locked) {
        add.secondary_text = "Player changes locked while game is running.";
        add.bg_color = {30, 30, 36, 255};
        add.text_color = {150, 150, 165, 255};
        add.focus_color = {120, 120, 135, 255};
    } else {
        add.secondary_text = "Add another local player before play starts.";
        add.on_activate = online_call(players_add_local_handler, 0);
        add.bg_color = {22, 58, 34, 255};
        add.text_color = {220, 220, 230, 255};
        add.focus_color = {110, 230, 140, 255};
    }
    widgets.push_back(add);

    // Positions rather than pointers, because adding further widgets may move the vector's
    // storage.
    std::vector<std::size_t> filled;
    for (std::int32_t i = 0; i < kPlayersRowsPerPage; ++i) {
        const std::uint32_t id = kPlayersFirstRow + static_cast<std::uint32_t>(i);
        const std::uint32_t slot = 420 + static_cast<std::uint32_t>(i);
        // Position in the joined list. With three local players, the third row of the second page
        // is 1 * 4 + 2 = 6, which is remote index 6 - 3 = 3.
        const std::int64_t r = std::int64_t{state.page} * kPlayersRowsPerPage + i;
        if (r < locals) {
            const auto local = static_cast<std::int32_t>(r);
            texts.push_back(player_label(ctx, local));
            Widget row = online_widget(id, kPlayersRowKind, slot, texts.back().c_str());
            const LocalPlayer* player = ctx.local_player(local);
            // A local player that cannot be looked up is shown with 0 devices.
            const std::size_t devices = player != nullptr ? player->inputs.size() : 0;
            texts.push_back("Devices: " + std::to_string(devices) + "  Select to edit.");
            row.secondary_text = texts.back().c_str();
            row.on_activate = online_call(players_open_setup_handler, local);
            row.on_left = previous_action;
            row.on_right = next_action;
            filled.push_back(widgets.size());
            widgets.push_back(row);
        } else if (r < std::int64_t{locals} + remote_count) {
            const auto remote = static_cast<std::int32_t>(r - locals);
            const RoomMember& member = *remotes[static_cast<std::size_t>(remote)];
            texts.push_back(shown_peer_text(remote_player_display_name(member)));
            Widget row = online_widget(id, kPlayersRowKind, slot, texts.back().c_str());
            texts.push_back(remote_player_detail_text(ctx, member));
            row.secondary_text = texts.back().c_str();
            // A row that cannot be kicked still takes the focus; it does nothing.
            if (can_kick_remote_player(ctx, member))
                row.on_activate = online_call(players_open_remote_handler, remote);
            row.on_left = previous_action;
            row.on_right = next_action;
            filled.push_back(widgets.size());
            widgets.push_back(row);
        } else {
            // A blank label fills the unused slot. It is not recorded as filled, so the focus
            // links pass it by.
            widgets.push_back(online_widget(id, kWidgetLabel, slot, ""));
        }
    }
    Widget back = online_widget(kPlayersBack, kWidgetButton, 430, "Back");
    back.on_activate.type = kPageActionPop;
    widgets.push_back(back);

    // With no filled row this is Back, so moving down from Add still reaches a widget that exists.
    const std::uint32_t first = filled.empty() ? kPlayersBack : widgets[filled.front()].id;
    const std::uint32_t last = filled.empty() ? kPlayersBack : widgets[filled.back()].id;
    // These indices follow the order of the pushes above: three labels, previous, next, add. The
    // references are taken only after the last push, as a later one could invalidate them.
    Widget& previous_widget = widgets[3];
    Widget& next_widget = widgets[4];
    Widget& add_widget = widgets[5];
    previous_widget.nav_down = first;
    previous_widget.nav_right = has_next ? kPlayersNext : 0;
    next_widget.nav_down = first;
    next_widget.nav_left = has_previous ? kPlayersPrevious : 0;
    add_widget.nav_down = first;
    // Right of Add is the next arrow, or the previous one on the last page; a blank arrow is not
    // linked to.
    add_widget.nav_right = has_next ? kPlayersNext : has_previous ? kPlayersPrevious : 0;
    // Chains the filled rows between Add and Back. With two rows, 2420 goes up to 2410 and down to
    // 2421, and 2421 goes down to 2430.
    for (std::size_t j = 0; j < filled.size(); ++j) {
        Widget& row = widgets[filled[j]];
        row.nav_up = j == 0 ? kPlayersAdd : widgets[filled[j - 1]].id;
        row.nav_down = j + 1 == filled.size() ? kPlayersBack : widgets[filled[j + 1]].id;
    }
    widgets.back().nav_up = last;

    PageView view;
    view.layout_id = 4;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.default_focus = kPlayersAdd;
    return view;
}
