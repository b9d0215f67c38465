#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/online/session_fixture.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace brindle_test {

// A started framework with its pages and the fake transport, the session page at the
// bottom of the stack so that the page under test can be popped.
class OnlinePagesTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clears the stack, pushes the session page and then the page, and runs a frame.
    void open(std::uint32_t page, std::int32_t arg = 0);
    // One frame with the named input held ("up", "down", "left", "right", "confirm",
    // "back"), one without.
    void press(const char* name);
    void frame();
    std::uint32_t top() const;
    std::uint32_t focus();
    template <typename State>
    State& top_state()
    {
        return *static_cast<State*>(context().pages.stack.back().state);
    }
    // The top entry as its handlers see it.
    PageContext top_context();
    // The top page's build, run directly.
    PageView build();
    // Runs handler id as the top page would.
    void call(std::uint32_t handler, std::int32_t value);
    // The widget of the last frame; fails the test when absent.
    const Widget& widget(std::uint32_t id);
    // Its label, help and detail, "(null)" for none.
    std::string label(std::uint32_t id);
    std::string help_of(std::uint32_t id);
    std::string detail_of(std::uint32_t id);
};

// One line a widget: id, kind, role, slot, label, help, detail, the four actions with
// handler names, links, and the colours and text fields where they differ from a
// default widget; then the initial focus.
std::string widget_table(const PageView& view);

// The Python model's answers to the requests, one a line (online_pages_model.py); empty
// when it could not run.
std::vector<std::string> run_online_pages_model(const std::vector<std::string>& requests);
// A text as the model reads it: "x" and its bytes in hex.
std::string model_text(const std::string& text);

} // namespace brindle_test
