#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BrindleContext;
struct PageContext;
struct PageView;

inline constexpr std::uint32_t kBindsProfilePageId = 0x100004;

inline constexpr std::uint32_t kBindsRowName = 0;
inline constexpr std::uint32_t kBindsRowAction = 1;
inline constexpr std::uint32_t kBindsRowReset = 2;

// One item of the Binds Profile page.
struct BindsProfileRow {
    std::uint32_t row_kind = kBindsRowName;
    std::int32_t action_id = 0;   // action rows: the button action or axis
    std::int32_t action_type = 0; // action rows: 0 button, 1 1D axis, 2 2D axis
    std::string label;
    std::string description; // action rows: the action's category
};

struct BindsProfilePageState {
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::string page_label;
    std::string profile_title;      // the name, or "Unnamed profile"
    std::vector<std::int32_t> rows; // indexes into items that pass the search
    std::string search_text;
    std::string applied_search;
    std::vector<BindsProfileRow> items; // made on the first build of a visit
    std::string rename_text;
    // The last typed name the file would not take; tried again only once the text changes.
    std::string refused_name;
};

// Adds the paging, open-action and reset handlers, then the page.
void register_binds_profile_page(BrindleContext& ctx);
void init_binds_profile_page_state(void* state);
void destroy_binds_profile_page_state(void* state);
PageView build_binds_profile_page(const PageContext& context);
// Opens the action of that item on the action mappings page, for a new mapping.
void open_action_binds_page(PageContext* context, std::uint32_t value);
// Clears the edited profile's binds and saves it.
void reset_binds_profile_to_defaults(PageContext* context, std::uint32_t value);
// The name row, the reset row, then every registered action in registry order.
void build_binds_profile_rows(BindsProfilePageState& state);
void refilter_binds_profile_rows(BindsProfilePageState& state);
// Appends ", " (unless text is empty), then the input's name for the row's bind kind.
void append_bound_input_name(std::string& text, const BindsProfileRow& row, std::int32_t input_code);
