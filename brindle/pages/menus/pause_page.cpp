/*
 * Builds the pause menu and sends its buttons to handlers the host has put in pause_menu_handlers:
 * 0 for resume, 1 for restart, 2 for quit. Registration stores the ids of the page's own handlers,
 * which the build copies into the widgets, so it must come first. Resume can close the pages
 * itself when the host gives no handler, while restart and quit rely on the host.
 */
#include "brindle/pages/menus/pause_page.h"

#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/menus/trivial_page_state.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_mode.h"
#include "brindle/pages/page_ui.h"
#include "brindle/pages/page_view.h"

namespace {

constexpr std::uint32_t kPauseSettingsPage = 0x100001;

std::uint32_t pause_resume_id = 0;
std::uint32_t pause_settings_id = 0;
std::uint32_t pause_restart_id = 0;
std::uint32_t pause_quit_id = 0;

PageAction pause_call(std::uint32_t handler)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    return action;
}

// Every widget of the page resumes on back instead of popping.
Widget pause_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot, const char* label)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    widget.label = label;
    // Labels are left out because build_page never gives them the focus.
    if (kind != kWidgetLabel)
        widget.on_back = pause_call(pause_resume_id);
    return widget;
}

// An id of 0 means the host set no handler, and the call is skipped. The handler receives this
// page's context and the value 0.
void pause_call_host(PageContext* context, std::uint32_t handler)
{
    if (handler != 0 && context->stack != nullptr && context->stack->handlers != nullptr)
        call_handler(*context->stack->handlers, context, handler, 0);
}

} // namespace

void register_pause_page(BrindleContext& ctx)
{
    pause_resume_id = add_page_handler(ctx.handlers, pause_resume);
    pause_settings_id = add_page_handler(ctx.handlers, pause_open_settings);
    pause_restart_id = add_page_handler(ctx.handlers, pause_restart_run);
    pause_quit_id = add_page_handler(ctx.handlers, pause_quit_to_main_menu);
    PageDesc desc;
    desc.id = kPausePageId;
    desc.layout_id = 4;
    desc.state_size = kTrivialPageStateSize;
    desc.state_align = kTrivialPageStateAlign;
    desc.init = zero_page_state_init;
    desc.destroy = noop_page_state_destroy;
    desc.build = build_pause_page;
    register_page(ctx.pages, desc);
}

PageView build_pause_page(const PageContext& context)
{
    // Static because the view points into it after the return; each build overwrites the last
    // one's widgets.
    static std::vector<Widget> widgets;
    widgets.clear();
    // Read at each build, so the button appears at the first build after the host sets a handler.
    // The same flag steers the links around it: without 2922, "Settings" and "Quit to Main Menu"
    // link to each other.
    const bool restart = context.ctx != nullptr && context.ctx->pause_menu_handlers[1] != 0;
    widgets.push_back(pause_widget(2900, kWidgetLabel, 401, "Paused"));
    widgets.push_back(pause_widget(2901, kWidgetLabel, 402, "In-game menu"));

    Widget resume = pause_widget(2920, kWidgetButton, 420, "Resume");
    resume.secondary_text = "Return to the game.";
    resume.on_activate = pause_call(pause_resume_id);
    resume.nav_down = 2921;
    widgets.push_back(resume);

    Widget settings = pause_widget(2921, kWidgetButton, 421, "Settings");
    settings.secondary_text = "Audio, video, controls, binds, and profiles.";
    settings.on_activate = pause_call(pause_settings_id);
    settings.nav_up = 2920;
    settings.nav_down = restart ? 2922 : 2923;
    widgets.push_back(settings);

    if (restart) {
        Widget run = pause_widget(2922, kWidgetButton, 422, "Restart Run");
        run.secondary_text = "Restart from the first level.";
        run.on_activate = pause_call(pause_restart_id);
        run.nav_up = 2921;
        run.nav_down = 2923;
        widgets.push_back(run);
    }

    Widget quit = pause_widget(2923, kWidgetButton, 423, "Quit to Main Menu");
    quit.secondary_text = "Leave the current run.";
    quit.on_activate = pause_call(pause_quit_id);
    quit.nav_up = restart ? 2922 : 2921;
    quit.nav_down = 2930;
    widgets.push_back(quit);

    Widget back = pause_widget(2930, kWidgetButton, 430, "Back");
    // Runs the resume handler as "Resume" does, rather than a pop, so each way out goes through
    // the host's handler when there is one.
    back.on_activate = pause_call(pause_resume_id);
    back.nav_up = 2923;
    widgets.push_back(back);

    PageView view;
    view.layout_id = 4;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.default_focus = 2920;
    return view;
}

void pause_resume(PageContext* context, std::uint32_t)
{
    const std::uint32_t handler = context->ctx->pause_menu_handlers[0];
    // The host's handler replaces the steps below entirely, so closing the pages is then up to
    // that handler.
    if (handler != 0) {
        pause_call_host(context, handler);
        return;
    }
    // Borrows are released before the stack is cleared, since widgets can point into a page's
    // state, as a list's search field points at its string.
    release_page_ui_borrows(context->ctx->page_ui);
    clear_page_stack(context->ctx->pages);
    context->ctx->page_mode = kPageModeNone;
}

void pause_open_settings(PageContext* context, std::uint32_t)
{
    // The main menu opens the same page id under kPageModeMainMenu; the mode is what tells the two
    // cases apart.
    context->ctx->page_mode = kPageModePauseOverlay;
    push_page_with_arg(*context->stack, kPauseSettingsPage, 0);
}

void pause_restart_run(PageContext* context, std::uint32_t)
{
    pause_call_host(context, context->ctx->pause_menu_handlers[1]);
}

void pause_quit_to_main_menu(PageContext* context, std::uint32_t)
{
    // There is no fallback as in resume: with a handler of 0, the stack and the mode stay as they
    // are.
    pause_call_host(context, context->ctx->pause_menu_handlers[2]);
}
