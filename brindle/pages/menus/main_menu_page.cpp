/*
 * Registers the main menu and builds its three buttons, which act through handler ids.
 * Registration keeps the ids for "Play" and "Settings" in variables that the build copies into the
 * buttons, so it has to run before the first build. The id for "Quit" comes from the context
 * instead.
 */
#include "brindle/pages/menus/main_menu_page.h"

#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/menus/trivial_page_state.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_mode.h"
#include "brindle/pages/page_view.h"

namespace {

constexpr std::uint32_t kMainMenuSessionPage = 0x80001;
constexpr std::uint32_t kMainMenuSettingsPage = 0x100001;

std::uint32_t main_menu_play_handler = 0;
std::uint32_t main_menu_settings_handler = 0;

PageAction main_menu_call(std::uint32_t handler)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    return action;
}

// Links run up and down only; 0 stands at both ends of the column.
Widget main_menu_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot, const char* label,
                        std::uint32_t up, std::uint32_t down)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    widget.label = label;
    widget.nav_up = up;
    widget.nav_down = down;
    return widget;
}

} // namespace

void register_main_menu_page(BrindleContext& ctx)
{
    main_menu_play_handler = add_page_handler(ctx.handlers, main_menu_play);
    main_menu_settings_handler = add_page_handler(ctx.handlers, main_menu_settings);
    PageDesc desc;
    desc.id = kMainMenuPageId;
    desc.layout_id = 4;
    // Neither the build nor the handlers read the page's state, so the trivial state and its
    // callbacks are enough.
    desc.state_size = kTrivialPageStateSize;
    desc.state_align = kTrivialPageStateAlign;
    desc.init = zero_page_state_init;
    desc.destroy = noop_page_state_destroy;
    desc.build = build_main_menu_page;
    register_page(ctx.pages, desc);
}

PageView build_main_menu_page(const PageContext& context)
{
    // Static because the returned view only points at these arrays; the next build refills them,
    // so a view is good until then.
    static std::vector<Widget> widgets;
    static std::vector<PageAction> actions;
    widgets.clear();
    actions.clear();
    widgets.push_back(main_menu_widget(100, kWidgetLabel, 401, "Main Menu", 0, 0));
    Widget play = main_menu_widget(101, kWidgetButton, 420, "Play", 0, 102);
    play.on_activate = main_menu_call(main_menu_play_handler);
    widgets.push_back(play);
    // Links name ids, not positions, so 102 leads straight to 105.
    Widget settings = main_menu_widget(102, kWidgetButton, 421, "Settings", 101, 105);
    settings.on_activate = main_menu_call(main_menu_settings_handler);
    widgets.push_back(settings);
    // Read at every build: the host may set it after start.
    Widget quit = main_menu_widget(105, kWidgetButton, 422, "Quit", 102, 0);
    quit.on_activate = main_menu_call(context.ctx != nullptr ? context.ctx->main_menu_handlers[1] : 0);
    widgets.push_back(quit);

    PageView view;
    view.layout_id = 4;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.actions = actions.data();
    // Nothing is put in actions, so the count is 0 and build_page runs no action for this page.
    view.action_count = actions.size();
    view.default_focus = 101;
    return view;
}

void main_menu_play(PageContext* context, std::uint32_t)
{
    // Set before the push, so anything the push runs already sees the new mode. The context must
    // carry both ctx and stack.
    context->ctx->page_mode = kPageModeSessionMenu;
    push_page_with_arg(*context->stack, kMainMenuSessionPage, 0);
}

void main_menu_settings(PageContext* context, std::uint32_t)
{
    context->ctx->page_mode = kPageModeMainMenu;
    push_page_with_arg(*context->stack, kMainMenuSettingsPage, 0);
}
