/*
 * Lets the user pick the input for one bind, from a searchable list that starts with "None". What
 * is being edited comes from ctx.binds_edit: the profile, the kind, the action and the bind's
 * index. Each build makes the choices for that kind anew and filters them into indexes, and a
 * press sends the index of the choice to choose_input_bind. That changes the loaded profile, saves
 * it, and closes the page.
 */
#include "brindle/pages/binds/choose_input_page.h"

#include <new>

#include "brindle/api/binds_profile.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/input/bindable_inputs.h"
#include "brindle/input/binds_profile_edits.h"
#include "brindle/input/input_names.h"
#include "brindle/pages/binds/binds_page_save.h"
#include "brindle/pages/lists/list_filter.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/lists/list_widget_set.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/text_edit.h"

namespace {

constexpr std::uint32_t kChooseInputBase = 1800;
constexpr std::int32_t kChoicesPerPage = 4;
// Marks the "None" choice; choose_input_bind tests for it before a code is used as an input.
constexpr std::int32_t kChooseInputNone = -1;

// Both are 0 until register_choose_input_page has run, which must be before a build puts them into
// widgets.
std::uint32_t choose_input_step_id = 0;
std::uint32_t choose_input_bind_id = 0;

PageAction choose_input_call(std::uint32_t handler, std::int32_t value)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = value;
    return action;
}

} // namespace

void register_choose_input_page(BrindleContext& ctx)
{
    choose_input_step_id = add_page_handler(ctx.handlers, choose_input_step_page);
    choose_input_bind_id = add_page_handler(ctx.handlers, choose_input_bind);
    PageDesc desc;
    desc.id = kChooseInputPageId;
    desc.layout_id = 4;
    desc.state_size = sizeof(ChooseInputPageState);
    desc.state_align = alignof(ChooseInputPageState);
    desc.init = init_choose_input_page;
    desc.destroy = destroy_choose_input_page;
    desc.build = build_choose_input_page;
    register_page(ctx.pages, desc);
}

void init_choose_input_page(void* state)
{
    // Constructs in the memory passed in, which has to fit the size and alignment given at
    // registration; destroy_choose_input_page runs the destructor without freeing it.
    new (state) ChooseInputPageState();
}

void destroy_choose_input_page(void* state)
{
    static_cast<ChooseInputPageState*>(state)->~ChooseInputPageState();
}

void filter_input_choices(ChooseInputPageState& state)
{
    state.filtered.clear();
    const std::string query = lower_ascii(state.search_text);
    for (std::size_t i = 0; i < state.choices.size(); ++i) {
        // A choice without a name is matched as empty text, as a null pointer must not reach the
        // filter's string.
        const char* name = state.choices[i].name;
        if (list_filter_matches(query, name != nullptr ? name : ""))
            state.filtered.push_back(static_cast<std::int32_t>(i));
    }
    repage_list(state.page, state.page_count, state.page_label, state.filtered.size(), kChoicesPerPage, true);
}

PageView build_choose_input_page(const PageContext& context)
{
    static std::vector<Widget> widgets;
    widgets.clear();
    if (context.ctx == nullptr || context.state == nullptr)
        return PageView{};
    auto& state = *static_cast<ChooseInputPageState*>(context.state);
    // The kind is kept beside the choices made from it, so the bind handler reads a code and a
    // kind that belong together.
    state.kind = context.ctx->binds_edit.kind;
    state.choices.clear();
    // "None" takes index 0, so catalogue entry 0 is choice 1 and entry 4 is choice 5. The names
    // are borrowed pointers into the catalogue's strings, not copies.
    state.choices.push_back(InputChoice{kChooseInputNone, "None"});
    for (const BindableInput& input : bindable_inputs(state.kind))
        state.choices.push_back(InputChoice{input.code, input.name.c_str()});
    // A new search text is filtered once here; otherwise the filter runs again while the list is
    // empty or shorter than the choices, and is skipped when it holds them all.
    if (state.search_text != state.filtered_search_text) {
        state.filtered_search_text = state.search_text;
        filter_input_choices(state);
    } else if (state.filtered.empty() || state.filtered.size() < state.choices.size()) {
        filter_input_choices(state);
    }
    state.prompt = std::string("Select a ") + bind_kind_name(state.kind);

    ListWidgetSet set;
    set.base = kChooseInputBase;
    set.title = "Choose Input";
    set.count_text = state.prompt.c_str();
    set.search_text = &state.search_text;
    set.search_hint = "Search inputs...";
    set.page_label = &state.page_label;
    set.page = state.page;
    set.page_count = state.page_count;
    set.row_count = state.filtered.size();
    set.rows_per_page = kChoicesPerPage;
    set.paging_handler = choose_input_step_id;
    set.row = [&state](std::size_t n) {
        // n is a place in the filtered list, but the press carries the index into choices, which
        // the handler can use whatever the search then shows.
        const std::int32_t index = state.filtered[n];
        const char* name = state.choices[static_cast<std::size_t>(index)].name;
        ListRow row;
        row.kind = kWidgetButton;
        row.label = name != nullptr ? name : "";
        row.secondary_text = "Press to bind.";
        row.on_activate = choose_input_call(choose_input_bind_id, index);
        return row;
    };
    const std::uint32_t focus = append_list_widgets(set, widgets);
    return list_page_view(widgets, focus);
}

void choose_input_step_page(PageContext* context, std::uint32_t value)
{
    if (context == nullptr || context->state == nullptr)
        return;
    auto& state = *static_cast<ChooseInputPageState*>(context->state);
    turn_list_page(state.page, state.page_count, state.page_label, state.filtered.empty(),
                   static_cast<std::int32_t>(value));
}

void choose_input_bind(PageContext* context, std::uint32_t value)
{
    if (context == nullptr || context->ctx == nullptr || context->stack == nullptr ||
        context->state == nullptr)
        return;
    BrindleContext& ctx = *context->ctx;
    const auto& state = *static_cast<const ChooseInputPageState*>(context->state);
    const auto index = static_cast<std::int32_t>(value);
    // Guards the lookup below; a negative step of the cast or an index beyond the current choices
    // is dropped without closing the page.
    if (index < 0 || static_cast<std::size_t>(index) >= state.choices.size())
        return;
    BindsProfile* profile = ctx.find_binds_profile(ctx.binds_edit.binds_profile_id);
    if (profile == nullptr)
        return;
    const std::int32_t code = state.choices[static_cast<std::size_t>(index)].code;
    // A negative index stands for a new mapping, which has no bind in the profile yet.
    const std::int32_t bind_index = ctx.binds_edit.bind_index;
    const auto kind = static_cast<BindKind>(state.kind);
    // "None" removes an existing bind. For a new mapping there is nothing to remove, so nothing is
    // saved or announced, and the page just closes.
    if (code == kChooseInputNone) {
        if (bind_index >= 0 && bind_remove_at(*profile, kind, bind_index))
            save_binds_profile_reported(ctx, *profile, "Binding cleared");
    } else {
        bind_set(*profile, kind, bind_index, code, ctx.binds_edit.action_id);
        save_binds_profile_reported(ctx, *profile, "Input bound");
    }
    // The search field's edit may point into the state that goes with the page.
    end_text_edit(ctx.page_ui);
    // Comes after the last use of state, which belongs to the page being popped.
    pop_page(*context->stack);
    ctx.page_ui.focus = 0;
}
