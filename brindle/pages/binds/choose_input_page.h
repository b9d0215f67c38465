#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BrindleContext;
struct PageContext;
struct PageView;

inline constexpr std::uint32_t kChooseInputPageId = 0x100006;

// One entry of the page's list: the catalogue's code (-1 for "None") and its name, which
// lives for the whole run (a null name reads as empty).
struct InputChoice {
    std::int32_t code = -1;
    const char* name = nullptr;
};

struct ChooseInputPageState {
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::string page_label;
    std::string prompt;
    std::vector<std::int32_t> filtered; // indexes into choices that pass the search
    std::string search_text;
    std::string filtered_search_text; // the search the filter last ran with
    std::int32_t kind = 0;
    std::vector<InputChoice> choices;
};

// Adds the step and bind handlers, then the page.
void register_choose_input_page(BrindleContext& ctx);
void init_choose_input_page(void* state);
void destroy_choose_input_page(void* state);
PageView build_choose_input_page(const PageContext& context);
void choose_input_step_page(PageContext* context, std::uint32_t value);
// Binds, rebinds or clears the edited bind with that choice, saves and goes back.
void choose_input_bind(PageContext* context, std::uint32_t value);
// The choices whose lowered name holds the lowered search, re-paged by four.
void filter_input_choices(ChooseInputPageState& state);
