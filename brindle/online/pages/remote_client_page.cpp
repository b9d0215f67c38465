/*
 * Shows one remote player and carries out the kick. The player is known only by an index into
 * sorted_remote_players, so the build and the kick handler each fetch that list again and look the
 * index up. An index that no longer fits gives a page saying the player is gone, and a kick that
 * does nothing. The kick button passes the page's own index on to the handler, which closes the
 * page when the kick succeeds.
 */
#include "brindle/online/pages/remote_client_page.h"

#include <string>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/net/peer_text.h"
#include "brindle/online/online_session.h"
#include "brindle/online/pages/online_page_widgets.h"
#include "brindle/online/pages/players_page.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

// Null for an index outside the list: with two remotes, 0 and 1 are found, while -1 and 2 are not.
const RoomMember* remote_player_at(const std::vector<const RoomMember*>& remotes, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= remotes.size())
        return nullptr;
    return remotes[static_cast<std::size_t>(index)];
}

} // namespace

PageView build_remote_client_page(const PageContext& context)
{
    // The view returned below points into these, so they must outlive the call; the next build
    // reuses them.
    static std::vector<Widget> widgets;
    static std::vector<std::string> texts;
    BrindleContext& ctx = *context.ctx;
    const std::vector<const RoomMember*> remotes = sorted_remote_players(ctx);
    const RoomMember* member = remote_player_at(remotes, context.arg);
    const bool kickable = member != nullptr && can_kick_remote_player(ctx, *member);

    widgets.clear();
    texts.clear();
    // The widgets point into the texts: they must not move while the build adds them.
    if (texts.capacity() < 6)
        texts.reserve(6);
    texts.push_back(member != nullptr ? shown_peer_text(remote_player_display_name(*member))
                                      : std::string("Remote Player"));
    // Taken before the second text is added, which is sound only because the reserve above keeps
    // the strings in place.
    const char* name = texts.back().c_str();
    texts.push_back(member != nullptr ? remote_player_detail_text(ctx, *member)
                                      : std::string("This remote player is no longer connected."));
    const char* detail = texts.back().c_str();

    widgets.push_back(online_widget(2500, kWidgetLabel, 401, name));
    widgets.push_back(online_widget(2501, kWidgetLabel, 402, detail));
    Widget client = online_widget(2510, 6, 420, "Remote Client");
    client.secondary_text = detail;
    // Skips 2511 when it is only a label, so the focus moves straight to Back.
    client.nav_down = kickable ? 2511 : 2530;
    widgets.push_back(client);
    // Present in both cases under the same id and slot; only the kickable form is a button with an
    // action.
    Widget action = online_widget(2511, kickable ? kWidgetButton : kWidgetLabel, 421, "Host Managed");
    if (kickable) {
        action.label = "Kick Player";
        // The help follows the room; the kick itself goes by the "direct:" prefix first.
        action.secondary_text = !ctx.session.room_code.empty()
                                    ? "Remove this client from the public room."
                                    : "Disconnect this client from the direct session.";
        action.on_activate.type = kPageActionCallHandler;
        action.on_activate.arg = players_kick_remote_handler;
        action.on_activate.value = context.arg;
        action.bg_color = {82, 26, 28, 255};
        action.focus_color = {235, 92, 92, 255};
    } else {
        // Tells a player who is present but not ours to remove from one who has left.
        action.secondary_text = member != nullptr ? "Only the host can manage this client."
                                                  : "This remote player is no longer available.";
        action.text_color = {150, 150, 165, 255};
    }
    action.nav_up = 2510;
    action.nav_down = 2530;
    widgets.push_back(action);
    Widget back = online_widget(2530, kWidgetButton, 430, "Back");
    back.on_activate.type = kPageActionPop;
    back.nav_up = kickable ? 2511 : 2510;
    widgets.push_back(back);

    PageView view;
    view.layout_id = 4;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    // With nothing to kick the focus starts on Back, the only button on the page.
    view.default_focus = kickable ? 2511 : 2530;
    return view;
}

void kick_remote_client(PageContext* context, std::uint32_t value)
{
    BrindleContext& ctx = *context->ctx;
    // Looked up anew, because players may have come or gone since the page was built.
    const std::vector<const RoomMember*> remotes = sorted_remote_players(ctx);
    const RoomMember* found = remote_player_at(remotes, static_cast<std::int32_t>(value));
    if (found == nullptr)
        return;
    // The kick rewrites the lists the pointer points into.
    const RoomMember member = *found;
    std::string message;
    bool ok = false;
    // A direct client goes through the direct kick even while a room is open. Without the prefix,
    // the room code decides between removal by member id and the direct kick.
    if (member.member_id.starts_with(kDirectClientPrefix))
        ok = kick_direct_player(ctx, member, message);
    else if (!ctx.session.room_code.empty())
        ok = kick_player(ctx, member.member_id, message);
    else
        ok = kick_direct_player(ctx, member, message);
    // The operation has already put its message in the status and notified a kick.
    if (ok)
        pop_page(*context->stack);
}
