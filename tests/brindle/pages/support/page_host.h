#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/page_action.h"
#include "brindle/core/page_desc.h"
#include "brindle/core/widget.h"
#include "brindle/support/data_folder.h"

namespace brindle_test {

// One fixture page: its widgets come from a table the test owns.
struct FixturePage {
    std::uint32_t id = 0;
    std::vector<Widget> widgets;
    std::vector<PageAction> actions;
    std::uint32_t default_focus = 0;
    std::uint32_t state_size = 0;
    PageDesc::InitFn init = nullptr;
    PageDesc::DestroyFn destroy = nullptr;
};

// A framework started on a fresh data folder without video, with the five UI sounds
// loaded into a mixer that records what plays, layout 4 holding the objects a test puts
// in it, and pages built from tables. Each frame sets the page inputs, the pointer and
// dt, then runs the page update on a 1000 x 1000 page view.
class PageHost : public DataFolderTest {
protected:
    static constexpr std::int32_t kViewSize = 1000;
    static constexpr std::uint32_t kLayout = 4;

    void SetUp() override;
    void TearDown() override;

    BrindleContext& ctx() { return brindle_context(&handle_); }
    BrindleHandle* handle() { return &handle_; }
    PageUiState& ui() { return ctx().page_ui; }

    // Registers the page (its build returns the table as it stands at build time).
    void add_page(FixturePage page);
    void add_page(std::uint32_t id, std::vector<Widget> widgets = {});
    FixturePage& page(std::uint32_t id);
    // A layout object in fractions of the view; a widget in that slot is placed by it.
    void put_object(std::uint32_t slot, float x, float y, float w, float h);
    // The pointer in window pixels (the page view's too) and the left button.
    void set_pointer(std::int32_t x, std::int32_t y, bool down);
    void frame(const PageInputs& inputs = {}, float dt = 1.0f / 60.0f);
    // The UI sounds played since the last call, in order.
    std::vector<std::string> take_sounds();
    // "id kind [focus] [edit]" for each widget of the last build, one a line.
    std::string widget_table();

private:
    BrindleHandle handle_;
};

// Inputs with one or more flags set, in PageInputs order: "up", "down", "left",
// "right", "confirm", "back", "previous_tab", "next_tab".
PageInputs page_inputs(std::initializer_list<const char*> names);

} // namespace brindle_test
