#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/pages/support/page_host.h"

namespace brindle_test {

// The page host with the framework's own pages: open one, press inputs, read the last
// build's widgets by id.
class BuiltinPageHost : public PageHost {
protected:
    // Clears the stack, pushes the page with the argument and runs a frame.
    void open(std::uint32_t page, std::int32_t arg = 0);
    // One frame with the input held, one without.
    void press(const char* name);
    std::uint32_t top();
    std::int32_t top_arg();
    template <typename State>
    State& top_state()
    {
        return *static_cast<State*>(ctx().pages.stack.back().state);
    }
    // The widget of the last build; fails the test when absent.
    const Widget& widget(std::uint32_t id);
    std::string label(std::uint32_t id);
    std::string help(std::uint32_t id);
    std::string detail(std::uint32_t id);
    // The ids of the last build, in order.
    std::vector<std::uint32_t> ids();
    // {kind, handler, value} of an action, to compare whole.
    static std::vector<std::int64_t> action(const PageAction& a);
    std::vector<std::string> notes();
    std::vector<std::string> notes(std::int32_t kind);
    // Runs handler id as the top page's would run.
    void call(std::uint32_t handler, std::int32_t value);
};

} // namespace brindle_test
