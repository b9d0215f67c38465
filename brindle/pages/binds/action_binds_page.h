#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BindsProfile;
struct BrindleContext;
struct PageContext;
struct PageView;

inline constexpr std::uint32_t kActionBindsPageId = 0x100005;

// One row of the action mappings page: a bind of the action, or an empty "New Mapping".
struct MappingRow {
    bool placeholder = true;
    std::int32_t bind_index = -1; // in the profile's list of the page's kind
    std::int32_t input_code = 0;
    std::string label; // the input's name
};

struct ActionBindsPageState {
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::string page_label;
    std::string action_label;
    std::string heading;
    std::vector<MappingRow> rows;
    std::int32_t action_id = -1;
    std::int32_t kind = 0;
};

// Adds the step, pick and reset handlers, then the page.
void register_action_binds_page(BrindleContext& ctx);
void init_action_binds_page(void* state);
void destroy_action_binds_page(void* state);
PageView build_action_binds_page(const PageContext& context);
void action_binds_step_page(PageContext* context, std::uint32_t value);
// Opens Choose Input for that row's bind, or for a new one on a "New Mapping" row.
void action_binds_pick_input(PageContext* context, std::uint32_t value);
// Clears every bind of the action and saves the profile.
void action_binds_reset(PageContext* context, std::uint32_t value);
// The action's binds in list order, then "New Mapping" rows up to whole pages of four
// (always at least one); the page clamped and labelled.
void rebuild_mapping_rows(ActionBindsPageState& state, const BindsProfile& profile);
