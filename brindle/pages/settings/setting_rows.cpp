#include "brindle/pages/settings/setting_rows.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "brindle/core/brindle_context.h"
#include "brindle/pages/lists/list_filter.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/settings/profile_setting_rows.h"
#include "brindle/pages/settings/settings_actions.h"
#include "brindle/pages/settings/video_setting_rows.h"
#include "brindle/pages/text_edit.h"
#include "brindle/settings/top_level_settings_file.h"
#include "brindle/video/video_settings.h"

namespace {

constexpr std::uint8_t kWidgetToggle = 2;
constexpr std::uint8_t kWidgetValue = 6;
constexpr std::int32_t kDefaultTextLength = 64;
constexpr float kChangeThreshold = 0.0001f;
constexpr float kDefaultStepShare = 0.05f;

float* float_of(SettingValue* value)
{
    return value != nullptr ? std::get_if<float>(&value->value) : nullptr;
}

float clamp_to_entry(float v, const SettingSchemaEntry& entry)
{
    if (v < entry.min)
        v = entry.min;
    if (v > entry.max)
        v = entry.max;
    return v;
}

// Index of the nearest stop, the first on ties; the list is not empty.
std::size_t nearest_stop(const std::vector<float>& stops, float v)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (std::fabs(stops[i] - v) < std::fabs(stops[best] - v))
            best = i;
    return best;
}

std::string choice_text(const SettingSchemaEntry& entry, const SettingValue& value)
{
    const std::string* text = std::get_if<std::string>(&value.value);
    if (text == nullptr)
        return setting_row_value_text(value);
    for (const SettingChoice& choice : entry.choices)
        if (choice.value == *text)
            return choice.label.empty() ? choice.value : choice.label;
    return *text;
}

void step_choice(PageContext* context, std::uint32_t index, bool next)
{
    SettingRow* row = settings_handler_row(context, index);
    if (row == nullptr || row->entry == nullptr || row->value == nullptr || row->entry->choices.empty())
        return;
    std::string* text = std::get_if<std::string>(&row->value->value);
    if (text == nullptr)
        return;
    const std::vector<SettingChoice>& choices = row->entry->choices;
    const std::size_t n = choices.size();
    std::size_t i = 0;
    for (std::size_t c = 0; c < n; ++c) {
        if (choices[c].value == *text) {
            i = c;
            break;
        }
    }
    const std::size_t chosen = next ? (i + 1) % n : (i + n - 1) % n;
    *text = choices[chosen].value;
    BrindleContext& ctx = *context->ctx;
    SettingsPageState& state = *settings_page_state(context);
    const bool resolution = row->entry->key == kRenderResolutionKey;
    if (resolution)
        clear_match_render_to_window(ctx);
    save_setting_row(ctx, state, *row);
    if (resolution)
        follow_render_resolution_choice(ctx, state, static_cast<std::int32_t>(index));
}

void refresh_buffer(const SettingRow& row, std::string& buffer)
{
    const SettingSchemaEntry& entry = *row.entry;
    if (entry.kind == SettingKind::slider && entry.max_text_length >= 1 && row.value != nullptr) {
        const float* number = std::get_if<float>(&row.value->value);
        buffer = number != nullptr ? format_setting_number(entry, *number) : std::string();
    } else if (entry.kind == SettingKind::text && row.value != nullptr &&
               row.value->kind() == SettingValueKind::String) {
        buffer = std::get<std::string>(row.value->value);
    } else {
        buffer.clear();
    }
}

void build_range_row(Widget& out, BrindleContext& ctx, const SettingRow& row, std::int32_t index,
                     std::string* text_buffer)
{
    const SettingSchemaEntry& entry = *row.entry;
    const SettingsHandlerIds& ids = g_settings_handler_ids;
    const bool frame_cap = entry.key == kFrameCapKey;
    out.kind = kWidgetSlider;
    out.min_value = entry.min;
    out.max_value = entry.max;
    float* number = float_of(row.value);
    out.value_ptr = number;
    out.has_step_buttons = entry.choices.empty() ? 0 : 1;
    out.value_scale = entry.display_scale;
    out.value_offset = entry.display_offset;
    out.value_decimals = entry.display_precision;
    out.on_left = settings_handler_action(ids.step_down, index);
    out.on_right = settings_handler_action(ids.step_up, index);
    if (ids.number_commit != 0)
        out.on_activate = settings_handler_action(ids.number_commit, index);
    if (frame_cap)
        out.show_track = 0;
    std::string number_text =
        number != nullptr ? format_setting_number(entry, *number) : setting_row_value_text(*row.value);
    if (frame_cap && number != nullptr && *number <= 0.0f)
        number_text = "Unlimited";
    if (text_buffer == nullptr || entry.max_text_length < 1) {
        out.value_text = pool_settings_text(std::move(number_text));
        return;
    }
    out.edit_text = text_buffer;
    out.edit_max_len = entry.max_text_length;
    out.placeholder = frame_cap ? "fps" : "value";
    if (is_editing_widget(ctx.page_ui, out.id))
        retarget_text_edit(ctx.page_ui, text_buffer, entry.max_text_length);
    else
        *text_buffer = number_text;
}

} // namespace

PageAction settings_handler_action(std::uint32_t handler, std::int32_t index)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = index;
    return action;
}

SettingsPageState* settings_page_state(PageContext* context)
{
    if (context == nullptr || context->ctx == nullptr)
        return nullptr;
    return static_cast<SettingsPageState*>(context->state);
}

std::deque<std::string>& settings_text_pool()
{
    static std::deque<std::string> pool;
    return pool;
}

const char* pool_settings_text(std::string text)
{
    return settings_text_pool().emplace_back(std::move(text)).c_str();
}

std::string setting_row_value_text(const SettingValue& value)
{
    switch (value.kind()) {
    case SettingValueKind::Int:
        return std::get<std::int32_t>(value.value) != 0 ? "On" : "Off";
    case SettingValueKind::Float: {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(std::get<float>(value.value)));
        return text;
    }
    case SettingValueKind::String:
        return std::get<std::string>(value.value);
    default:
        return {};
    }
}

std::string format_setting_number(const SettingSchemaEntry& entry, float x)
{
    const float y = x * entry.display_scale + entry.display_offset;
    char text[64];
    if (entry.display_precision > 0)
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(entry.display_precision),
                      static_cast<double>(y));
    else
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(y));
    return text;
}

bool parse_unlimited_word(std::string_view text, float& out)
{
    const std::string lowered = lower_ascii(text);
    if (lowered != "none" && lowered != "off" && lowered != "unlimited")
        return false;
    out = 0.0f;
    return true;
}

std::int32_t parse_int_or(const std::string& text, std::int32_t fallback)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return fallback;
    return static_cast<std::int32_t>(number);
}

std::vector<float> numeric_setting_choices(const SettingSchemaEntry& entry)
{
    std::vector<float> stops;
    for (const SettingChoice& choice : entry.choices) {
        if (choice.value.empty())
            continue;
        const char* begin = choice.value.c_str();
        char* end = nullptr;
        const float number = std::strtof(begin, &end);
        float word = 0.0f;
        if (end != begin)
            stops.push_back(number);
        else if (parse_unlimited_word(choice.value, word))
            stops.push_back(word);
    }
    return stops;
}

void save_setting_row(BrindleContext& ctx, const SettingsPageState& state, const SettingRow& row)
{
    bool saved = true;
    if (row.top_level) {
        saved = save_top_level_settings(ctx);
        apply_video_settings(ctx, false);
    } else if (state.profile != nullptr) {
        saved = state.profile->save();
    }
    if (!saved)
        ctx.push_notification("Could not save settings", 3);
}

SettingRow* settings_handler_row(PageContext* context, std::uint32_t index)
{
    SettingsPageState* state = settings_page_state(context);
    if (state == nullptr || context->ctx == nullptr)
        return nullptr;
    const auto i = static_cast<std::int32_t>(index);
    if (i < 0 || static_cast<std::size_t>(i) >= state->items.size())
        return nullptr;
    return &state->items[static_cast<std::size_t>(i)];
}

std::int32_t edited_settings_item(const BrindleContext& ctx, const SettingsPageState& state)
{
    const std::uint32_t e = editing_widget_id(ctx.page_ui);
    if (e < kFirstSettingsRowWidget || e >= kFirstSettingsRowWidget + kSettingsRowsPerPage)
        return -1;
    // The slot shows a position in the filtered rows, not in items.
    const std::int64_t position =
        static_cast<std::int64_t>(state.page) * kSettingsRowsPerPage + (e - kFirstSettingsRowWidget);
    if (position < 0 || static_cast<std::size_t>(position) >= state.rows.size())
        return -1;
    return state.rows[static_cast<std::size_t>(position)];
}

void rebuild_settings_rows(BrindleContext& ctx, SettingsPageState& state, const PlayerSettingsView& view)
{
    state.items.clear();
    const bool profiles = state.category == kProfilesCategory;
    const auto found = view.rows_by_category.find(state.category);
    if (found == view.rows_by_category.end() && !profiles)
        return;
    if (found != view.rows_by_category.end())
        for (const SettingRow& row : found->second)
            if (row.entry != nullptr)
                state.items.push_back(row);
    if (profiles)
        append_profile_rows(ctx, state);
    std::sort(state.items.begin(), state.items.end(), [](const SettingRow& a, const SettingRow& b) {
        if (a.entry->order != b.entry->order)
            return a.entry->order < b.entry->order;
        return a.entry->label < b.entry->label;
    });
    state.text_buffers.resize(state.items.size());
    state.render_resolution_item = -1;
    const std::int32_t edited = edited_settings_item(ctx, state);
    for (std::size_t i = 0; i < state.items.size(); ++i) {
        const SettingRow& row = state.items[i];
        if (row.entry->key == kRenderResolutionKey)
            state.render_resolution_item = static_cast<std::int32_t>(i);
        if (static_cast<std::int32_t>(i) == edited)
            continue;
        refresh_buffer(row, state.text_buffers[i]);
    }
    refresh_render_resolution_texts(ctx, state, edited);
}

void filter_settings_rows(SettingsPageState& state)
{
    state.rows.clear();
    state.applied_search = state.search_text;
    const std::string query = lower_ascii(state.search_text);
    for (std::size_t i = 0; i < state.items.size(); ++i) {
        const SettingSchemaEntry& entry = *state.items[i].entry;
        if (list_filter_matches(query, entry.label + " " + entry.help))
            state.rows.push_back(static_cast<std::int32_t>(i));
    }
    repage_list(state.page, state.page_count, state.page_label, state.rows.size(), kSettingsRowsPerPage,
                true);
}

void build_setting_row_widget(Widget& out, BrindleContext& ctx, const SettingRow& row,
                              std::uint32_t widget_id, std::uint32_t layout_object, std::int32_t index,
                              std::string* text_buffer, SettingsPageState& state)
{
    out = Widget{};
    out.id = widget_id;
    out.layout_slot = layout_object;
    out.kind = kWidgetValue;
    if (row.entry == nullptr) {
        out.label = "";
        out.secondary_text = "";
        return;
    }
    const SettingSchemaEntry& entry = *row.entry;
    out.label = entry.label.c_str();
    out.secondary_text = entry.help.c_str();
    if (entry.kind == SettingKind::action) {
        build_action_row(out, ctx, entry, index, state);
        return;
    }
    if (entry.scope == SettingScope::game_settings && state.profile != nullptr) {
        std::string caption = "For: " + (state.owner_name.empty() ? std::string("Player") : state.owner_name);
        if (!state.profile->name.empty())
            caption += " | " + state.profile->name;
        out.hint_text = pool_settings_text(std::move(caption));
        out.hint_right_aligned = 1;
    }
    if (row.value == nullptr)
        return;
    const SettingsHandlerIds& ids = g_settings_handler_ids;
    switch (entry.kind) {
    case SettingKind::toggle: {
        const SettingValue& value = *row.value;
        const bool on = (value.kind() == SettingValueKind::Int && std::get<std::int32_t>(value.value) != 0) ||
                        (value.kind() == SettingValueKind::Float && std::get<float>(value.value) >= 0.5f);
        out.kind = kWidgetToggle;
        out.hint_text = on ? "On" : "Off";
        out.hint_right_aligned = 0;
        out.on_activate = out.on_left = out.on_right = settings_handler_action(ids.toggle, index);
        break;
    }
    case SettingKind::slider:
        build_range_row(out, ctx, row, index, text_buffer);
        break;
    case SettingKind::choice:
        out.kind = kWidgetChoice;
        out.value_text = pool_settings_text(choice_text(entry, *row.value));
        out.on_left = settings_handler_action(ids.choice_previous, index);
        out.on_right = settings_handler_action(ids.choice_next, index);
        if (entry.key == kFrameCapKey && row.value->kind() == SettingValueKind::String &&
            std::get<std::string>(row.value->value) == "0")
            out.secondary_text = "No frame cap";
        build_video_choice_row(out, ctx, row, index, state);
        break;
    case SettingKind::text:
        out.kind = kWidgetTextField;
        if (text_buffer != nullptr) {
            if (text_buffer->empty() && !is_editing_widget(ctx.page_ui, widget_id) &&
                row.value->kind() == SettingValueKind::String)
                *text_buffer = std::get<std::string>(row.value->value);
            out.edit_text = text_buffer;
        }
        out.edit_max_len = entry.max_text_length >= 1 ? entry.max_text_length : kDefaultTextLength;
        out.placeholder = "Enter text";
        out.confirm_sound = 0;
        out.on_activate = settings_handler_action(ids.text_commit, index);
        break;
    default:
        out.value_text = pool_settings_text(setting_row_value_text(*row.value));
        break;
    }
}

void on_setting_toggle(PageContext* context, std::uint32_t index)
{
    SettingRow* row = settings_handler_row(context, index);
    if (row == nullptr || row->value == nullptr)
        return;
    SettingValue& value = *row->value;
    if (auto* i = std::get_if<std::int32_t>(&value.value))
        *i = *i == 0 ? 1 : 0;
    else if (auto* f = std::get_if<float>(&value.value))
        *f = *f >= 0.5f ? 0.0f : 1.0f;
    // Saved even when unchanged.
    save_setting_row(*context->ctx, *settings_page_state(context), *row);
}

void step_setting(PageContext* context, std::uint32_t index, std::int32_t direction)
{
    SettingRow* row = settings_handler_row(context, index);
    if (row == nullptr || row->entry == nullptr)
        return;
    float* number = float_of(row->value);
    if (number == nullptr)
        return;
    const SettingSchemaEntry& entry = *row->entry;
    const float step = entry.step > 0.0f ? entry.step : kDefaultStepShare * (entry.max - entry.min);
    const std::vector<float> stops = numeric_setting_choices(entry);
    if (!stops.empty()) {
        const auto p = static_cast<std::int64_t>(nearest_stop(stops, *number));
        // A value between two stops whose nearest stop lies the way it moves goes to
        // that stop, not past it (45 between 30 and 60 steps down to 30).
        const float ahead = (stops[static_cast<std::size_t>(p)] - *number) * static_cast<float>(direction);
        const std::int64_t target = ahead > 0.0f ? p : (direction > 0 ? p + 1 : p - 1);
        if (target < 0 || static_cast<std::size_t>(target) >= stops.size())
            return;
        *number = stops[static_cast<std::size_t>(target)];
    } else {
        *number = clamp_to_entry(*number + step * static_cast<float>(direction), entry);
    }
    save_setting_row(*context->ctx, *settings_page_state(context), *row);
}

void on_setting_step_down(PageContext* context, std::uint32_t index)
{
    step_setting(context, index, -1);
}

void on_setting_step_up(PageContext* context, std::uint32_t index)
{
    step_setting(context, index, 1);
}

void on_setting_number_commit(PageContext* context, std::uint32_t index)
{
    SettingRow* row = settings_handler_row(context, index);
    if (row == nullptr || row->entry == nullptr || row->value == nullptr)
        return;
    const PageUiState& ui = context->ctx->page_ui;
    float* number = float_of(row->value);
    float candidate = 0.0f;
    bool persist = true;
    // A drag has already moved the value through the widget frame by frame, so its
    // release may hand over no difference; it still has to reach the file, once.
    const bool drag_released = ui.slider_value_pending && ui.slider_value_final && ui.drag_widget != 0;
    if (ui.slider_value_pending) {
        candidate = ui.slider_value;
        persist = ui.slider_value_final != 0;
    } else {
        if (number == nullptr)
            return;
        candidate = *number;
    }
    const SettingSchemaEntry& entry = *row->entry;
    float v = clamp_to_entry(candidate, entry);
    const std::vector<float> stops = numeric_setting_choices(entry);
    if (!stops.empty())
        v = stops[nearest_stop(stops, v)];
    if (number == nullptr || !(std::fabs(*number - v) > kChangeThreshold || drag_released))
        return;
    *number = v;
    SettingsPageState& state = *settings_page_state(context);
    if (persist)
        save_setting_row(*context->ctx, state, *row);
    state.status = "Updated " + entry.label;
}

void on_setting_text_commit(PageContext* context, std::uint32_t index)
{
    SettingRow* row = settings_handler_row(context, index);
    if (row == nullptr || row->entry == nullptr || row->value == nullptr)
        return;
    SettingsPageState& state = *settings_page_state(context);
    if (index >= state.text_buffers.size())
        return;
    std::string* value = std::get_if<std::string>(&row->value->value);
    if (value == nullptr)
        return;
    const std::string& text = state.text_buffers[index];
    BrindleContext& ctx = *context->ctx;
    if (commit_profile_name(ctx, state, *row->entry, *row->value, text))
        return;
    if (text == *value)
        return;
    *value = text;
    save_setting_row(ctx, state, *row);
    state.status = "Updated " + row->entry->label;
}

void on_setting_choice_previous(PageContext* context, std::uint32_t index)
{
    step_choice(context, index, false);
}

void on_setting_choice_next(PageContext* context, std::uint32_t index)
{
    step_choice(context, index, true);
}

void on_settings_page_change(PageContext* context, std::uint32_t value)
{
    SettingsPageState* state = settings_page_state(context);
    if (state == nullptr)
        return;
    turn_list_page(state->page, state->page_count, state->page_label, state->rows.empty(),
                   static_cast<std::int32_t>(value));
}
