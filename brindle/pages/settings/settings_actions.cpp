#include "brindle/pages/settings/settings_actions.h"

#include "brindle/core/brindle_context.h"
#include "brindle/pages/settings/profile_setting_rows.h"
#include "brindle/pages/settings/setting_rows.h"
#include "brindle/pages/settings/video_setting_rows.h"

SettingsHandlerIds g_settings_handler_ids;

void register_settings_actions(BrindleContext& ctx)
{
    PageHandlerTable& table = ctx.handlers;
    SettingsHandlerIds& ids = g_settings_handler_ids;
    ids.toggle = add_page_handler(table, on_setting_toggle);
    ids.step_up = add_page_handler(table, on_setting_step_up);
    ids.step_down = add_page_handler(table, on_setting_step_down);
    ids.choice_previous = add_page_handler(table, on_setting_choice_previous);
    ids.choice_next = add_page_handler(table, on_setting_choice_next);
    ids.page_change = add_page_handler(table, on_settings_page_change);
    ids.apply_window_mode = add_page_handler(table, on_apply_window_mode);
    ids.apply_fullscreen_display_mode = add_page_handler(table, on_apply_fullscreen_display_mode);
    ids.apply_render_resolution = add_page_handler(table, on_apply_render_resolution);
    ids.delete_profile = add_page_handler(table, on_delete_profile);
    ids.reset_profile = add_page_handler(table, on_reset_profile);
    ids.text_commit = add_page_handler(table, on_setting_text_commit);
    ids.number_commit = add_page_handler(table, on_setting_number_commit);
}
