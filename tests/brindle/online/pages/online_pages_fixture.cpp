/*
 * Starts the framework for a page test, drives it with key presses and turns its widgets into
 * text. Opening a page or pressing a key runs frames, and the widget readers look at what the last
 * frame left. build and call go round the frame: they make a context for the top entry and run the
 * page's build or a handler at once. The Python model is a separate process that answers a batch
 * of requests.
 */
#include "brindle/online/pages/online_pages_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "brindle/core/page_desc.h"
#include "brindle/core/page_stack.h"
#include "brindle/layouts/framework_layouts.h"
#include "brindle/online/pages/online_pages.h"
#include "brindle/online/pages/players_page.h"
#include "brindle/online/pages/session_page.h"
#include "brindle/pages/widget_lookup.h"
#include "support/test_support.h"

namespace brindle_test {
namespace {

constexpr std::int32_t kOnlineViewSize = 1000;

// The ids are variables, so the table is made at each call. An id outside it prints as its number,
// for example handler12.
std::string handler_name(std::uint32_t id)
{
    const std::pair<std::uint32_t, const char*> names[] = {
        {online_host_direct_handler, "host_direct"},
        {online_host_public_handler, "host_public"},
        {online_leave_handler, "leave"},
        {online_join_direct_handler, "join_direct"},
        {online_join_listed_handler, "join_listed"},
        {online_refresh_rooms_handler, "refresh"},
        {online_change_room_page_handler, "room_page"},
        {online_adjust_max_players_handler, "max_players"},
        {players_change_page_handler, "players_page"},
        {players_add_local_handler, "add_local"},
        {players_open_setup_handler, "open_setup"},
        {players_open_remote_handler, "open_remote"},
        {players_kick_remote_handler, "kick"},
    };
    // Id 0 gets no name, so a handler variable still at 0 cannot lend it one; it prints as
    // handler0.
    for (const auto& [handler, name] : names)
        if (handler == id && id != 0)
            return name;
    return "handler" + std::to_string(id);
}

std::string action_text(const PageAction& a)
{
    switch (a.type) {
    case kPageActionNone:
        return "-";
    case kPageActionPop:
        return "pop";
    case kPageActionPush: {
        std::ostringstream out;
        out << "push:" << std::hex << a.arg;
        return out.str();
    }
    case kPageActionCallHandler:
        return handler_name(a.arg) + "(" + std::to_string(a.value) + ")";
    default:
        return "type" + std::to_string(a.type);
    }
}

std::string colour_text(const PageColour& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

const char* text_or(const char* text)
{
    return text != nullptr ? text : "-";
}

} // namespace

void OnlinePagesTest::SetUp()
{
    SessionTest::SetUp();
    BrindleStartConfig config;
    config.data_dir = data().string();
    ASSERT_TRUE(brindle_start(&handle, config));
    register_transport();
    // The online pages ask for layout 4; its size equals the one given to each frame.
    context().ui_layouts.push_back(make_ui_layout(4, "fixture", kOnlineViewSize, kOnlineViewSize));
    // Nothing lists rooms or sends a heartbeat unless a test asks for it: a page test
    // that puts a room code in the session would otherwise reach the real room server
    // through the worker, whose failure can land in the middle of its checks.
    session().room_list_due = 1e9;
    session().heartbeat_due = 1e9;
}

void OnlinePagesTest::TearDown()
{
    // Lets go of a provider the test may have set. This and the clearing both need the handle, so
    // the base tear-down comes last.
    brindle_set_session_provider(&handle, nullptr);
    clear_page_stack(context().pages);
    SessionTest::TearDown();
}

// Each open gives the page a new state, so a reference from top_state must not be used after a
// later open. A failed assertion here only leaves this function, and the calling test goes on.
void OnlinePagesTest::open(std::uint32_t page, std::int32_t arg)
{
    clear_page_stack(context().pages);
    ASSERT_TRUE(push_page(context().pages, kSessionPageId));
    ASSERT_TRUE(push_page_with_arg(context().pages, page, arg)) << page;
    frame();
}

void OnlinePagesTest::frame()
{
    const PageInputs none;
    brindle_set_page_cursor(&handle, &none);
    brindle_update_pages(&handle, 1.0f / 60.0f, kOnlineViewSize, kOnlineViewSize);
}

void OnlinePagesTest::press(const char* name)
{
    PageInputs inputs;
    const std::string n = name;
    // A name that matches none of the five comparisons presses back.
    std::uint8_t* flag = n == "up"        ? &inputs.up
                         : n == "down"    ? &inputs.down
                         : n == "left"    ? &inputs.left
                         : n == "right"   ? &inputs.right
                         : n == "confirm" ? &inputs.confirm
                                          : &inputs.back;
    *flag = 1;
    brindle_set_page_cursor(&handle, &inputs);
    brindle_update_pages(&handle, 1.0f / 60.0f, kOnlineViewSize, kOnlineViewSize);
    // The frame with nothing held releases the key, so the same key can be pressed again, and it
    // rebuilds the widgets the test reads next.
    frame();
}

std::uint32_t OnlinePagesTest::top() const
{
    const auto& stack = brindle_context_const(&handle).pages.stack;
    return stack.empty() ? 0 : stack.back().desc->id;
}

std::uint32_t OnlinePagesTest::focus()
{
    return context().page_ui.focus;
}

// The stack must not be empty. The context borrows the entry's state, so it is good only until
// that entry is popped.
PageContext OnlinePagesTest::top_context()
{
    PageStackEntry& entry = context().pages.stack.back();
    PageContext pc;
    pc.ctx = &context();
    pc.stack = &context().pages;
    pc.width = kOnlineViewSize;
    pc.height = kOnlineViewSize;
    pc.arg = entry.arg;
    pc.page_id = entry.desc->id;
    pc.state = entry.state;
    return pc;
}

// The view is handed back without being put in page_ui, so focus() and widget() still tell of the
// last frame.
PageView OnlinePagesTest::build()
{
    const PageContext pc = top_context();
    return context().pages.stack.back().desc->build(pc);
}

void OnlinePagesTest::call(std::uint32_t handler, std::int32_t value)
{
    PageContext pc = top_context();
    // The cast carries a negative value as its bit pattern: -1 goes in as 4294967295.
    call_handler(context().handlers, &pc, handler, static_cast<std::uint32_t>(value));
}

const Widget& OnlinePagesTest::widget(std::uint32_t id)
{
    // Static, because the returned reference needs something that outlives the call when the
    // widget is missing. The check is an EXPECT since ASSERT works only in functions returning
    // void.
    static const Widget none;
    const Widget* found = find_widget(context().page_ui, id);
    EXPECT_NE(found, nullptr) << "no widget " << id;
    return found != nullptr ? *found : none;
}

std::string OnlinePagesTest::label(std::uint32_t id)
{
    const char* text = widget(id).label;
    return text != nullptr ? text : "(null)";
}

std::string OnlinePagesTest::help_of(std::uint32_t id)
{
    const char* text = widget(id).secondary_text;
    return text != nullptr ? text : "(null)";
}

std::string OnlinePagesTest::detail_of(std::uint32_t id)
{
    const char* text = widget(id).value_text;
    return text != nullptr ? text : "(null)";
}

std::string widget_table(const PageView& view)
{
    std::ostringstream out;
    const Widget plain;
    for (std::size_t i = 0; i < view.widget_count; ++i) {
        const Widget& w = view.widgets[i];
        out << w.id << " k" << int(w.kind) << " r" << int(w.tab_role) << " @" << w.layout_slot << " ["
            << text_or(w.label) << "] [" << text_or(w.secondary_text) << "]";
        if (w.value_text != nullptr)
            out << " <" << w.value_text << ">";
        out << " " << action_text(w.on_activate);
        // Either one being set prints both, with - for the empty one, so the position tells left
        // from right.
        if (!w.on_left.empty() || !w.on_right.empty())
            out << " lr " << action_text(w.on_left) << " " << action_text(w.on_right);
        out << " " << w.nav_up << "/" << w.nav_down << "/" << w.nav_left << "/" << w.nav_right;
        if (!(w.bg_color == plain.bg_color && w.text_color == plain.text_color &&
              w.focus_color == plain.focus_color))
            out << " c " << colour_text(w.bg_color) << " " << colour_text(w.text_color) << " "
                << colour_text(w.focus_color);
        if (!(w.value_text_color == plain.value_text_color))
            out << " d " << colour_text(w.value_text_color);
        if (w.edit_text != nullptr)
            out << " edit {" << *w.edit_text << "} " << w.edit_max_len << " " << text_or(w.placeholder);
        out << "\n";
    }
    out << "focus " << view.default_focus << "\n";
    return out.str();
}

// The text 80 becomes x3830 and an empty text a lone x, so a request has a word there in either
// case, and blanks or newlines in the text cannot split it.
std::string model_text(const std::string& text)
{
    std::string out = "x";
    // unsigned char keeps a byte such as 0xd9 from widening to ffffffd9.
    for (const unsigned char c : text) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", c);
        out += hex;
    }
    return out;
}

std::vector<std::string> run_online_pages_model(const std::vector<std::string>& requests)
{
    qt_test::TempDir dir;
    std::string input;
    for (const std::string& request : requests)
        input += request + "\n";
    // popen is opened for reading only, so the requests go through a file and the pipe brings the
    // answers.
    qt_test::write_file(dir / "requests.txt", input);
    const std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_ONLINE_PAGES_MODEL +
                                "' < '" + (dir / "requests.txt").string() + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    std::size_t got = 0;
    // A failed popen leaves pipe null: nothing is read, the result is empty, and unique_ptr does
    // not call pclose.
    while (pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        output.append(buffer, got);
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace brindle_test
