#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "brindle/core/widget.h"
#include "brindle/pages/page_view.h"

// The widget ids the settings categories page and the settings list pages share.
inline constexpr std::uint32_t kSettingsTitleWidget = 400;
inline constexpr std::uint32_t kSettingsCountWidget = 401;
inline constexpr std::uint32_t kSettingsSearchWidget = 402;
inline constexpr std::uint32_t kSettingsPageLabelWidget = 403;
inline constexpr std::uint32_t kSettingsPreviousWidget = 404;
inline constexpr std::uint32_t kSettingsNextWidget = 405;
inline constexpr std::uint32_t kSettingsBackWidget = 430;
inline constexpr std::int32_t kSettingsListRows = 4;

// One settings page's searchable list: title, count, search field, page label, the
// paging buttons, four row slots (ids 500 to 503) and "Back".
struct SettingsListWidgets {
    const char* title = "";
    const char* count_text = "";
    std::string* search_text = nullptr;
    const char* search_hint = "";
    const char* page_label = "";
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::uint32_t paging_handler = 0; // 0: the paging buttons do nothing
    std::size_t row_count = 0;        // rows of the whole filtered list
    // Fills the widget of the row at that position in the given id and slot; the links
    // are set after.
    std::function<void(Widget& out, std::size_t row, std::uint32_t id, std::uint32_t slot)> fill_row;
};

// Appends the widgets in order with their links and returns the initial focus: the
// first filled row, else the previous button when it pages, else the next one when it
// pages, else "Back".
std::uint32_t append_settings_list_widgets(const SettingsListWidgets& set, std::vector<Widget>& widgets);
