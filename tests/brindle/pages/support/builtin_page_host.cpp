/*
 * Opens the framework's own pages on the page host and reads back what the last build left. The
 * widget helpers look at the page state that frame() filled, so a change made through call() shows
 * in them after another frame. The stack and notification helpers read the context as it stands.
 */
#include "brindle/pages/support/builtin_page_host.h"

#include "brindle/core/page_stack.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/widget_lookup.h"

namespace brindle_test {

void BuiltinPageHost::open(std::uint32_t page, std::int32_t arg)
{
    clear_page_stack(ctx().pages);
    // A failed assertion leaves open() only, not the test that called it, and the frame is then
    // not run.
    ASSERT_TRUE(push_page_with_arg(ctx().pages, page, arg)) << page;
    frame();
}

void BuiltinPageHost::press(const char* name)
{
    frame(page_inputs({name}));
    // The frame without input is the release, so two presses in a row are two presses and not one
    // long hold.
    frame();
}

std::uint32_t BuiltinPageHost::top()
{
    return ctx().pages.stack.empty() ? 0 : ctx().pages.stack.back().desc->id;
}

std::int32_t BuiltinPageHost::top_arg()
{
    return ctx().pages.stack.empty() ? -1 : ctx().pages.stack.back().arg;
}

const Widget& BuiltinPageHost::widget(std::uint32_t id)
{
    // Static because a reference to it is returned. A missing widget fails the test but lets it go
    // on, and the caller then reads a default widget.
    static const Widget none;
    const Widget* found = find_widget(ui(), id);
    EXPECT_NE(found, nullptr) << "no widget " << id;
    return found != nullptr ? *found : none;
}

std::string BuiltinPageHost::label(std::uint32_t id)
{
    const char* text = widget(id).label;
    // A std::string must not be made from a null pointer, and "(null)" keeps a missing text apart
    // from an empty one.
    return text != nullptr ? text : "(null)";
}

std::string BuiltinPageHost::help(std::uint32_t id)
{
    const char* text = widget(id).secondary_text;
    return text != nullptr ? text : "(null)";
}

std::string BuiltinPageHost::detail(std::uint32_t id)
{
    const char* text = widget(id).value_text;
    return text != nullptr ? text : "(null)";
}

std::vector<std::uint32_t> BuiltinPageHost::ids()
{
    std::vector<std::uint32_t> out;
    for (const Widget& w : ui().widgets)
        out.push_back(w.id);
    return out;
}

std::vector<std::int64_t> BuiltinPageHost::action(const PageAction& a)
{
    return {a.type, a.arg, a.value};
}

std::vector<std::string> BuiltinPageHost::notes()
{
    std::vector<std::string> out;
    for (const Notification& n : ctx().notifications)
        out.push_back(n.text);
    return out;
}

std::vector<std::string> BuiltinPageHost::notes(std::int32_t kind)
{
    std::vector<std::string> out;
    for (const Notification& n : ctx().notifications)
        if (n.kind == kind)
            out.push_back(n.text);
    return out;
}

void BuiltinPageHost::call(std::uint32_t handler, std::int32_t value)
{
    // A page must be open, as back() on an empty stack is undefined.
    PageStackEntry& entry = ctx().pages.stack.back();
    PageContext context;
    context.ctx = &ctx();
    context.stack = &ctx().pages;
    context.width = kViewSize;
    context.height = kViewSize;
    context.arg = entry.arg;
    context.page_id = entry.desc->id;
    // The handler works on the page's own state, not on a copy, so the next build sees its
    // changes.
    context.state = entry.state;
    call_handler(ctx().handlers, &context, handler, static_cast<std::uint32_t>(value));
}

} // namespace brindle_test
