#pragma once

#include <cstdint>
#include <map>
#include <string>

struct PageContext;
struct PageView;

// The settings list pages, one per category, made when first asked for: ids from
// 0x10000 in the order asked, at most 48. Both maps are the process's and never shrink.
inline constexpr std::uint32_t kFirstSettingsListPage = 0x10000;
inline constexpr std::size_t kMaxSettingsListPages = 48;

std::map<std::string, std::uint32_t>& category_page_ids();
std::map<std::uint32_t, std::string>& page_categories();

// The category's rows for the page's player (the argument): a searchable list of four
// rows a page. A page id no category owns builds an empty page.
PageView build_settings_list_page(const PageContext& context);
