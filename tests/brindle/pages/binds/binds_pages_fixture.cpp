#include "brindle/pages/binds/binds_pages_fixture.h"

#include <filesystem>

#include "brindle/api/action_registry.h"
#include "brindle/api/brindle.h"
#include "brindle/core/page_stack.h"
#include "brindle/input/binds_profiles_file.h"
#include "brindle/input/binds_profiles_text.h"
#include "brindle/pages/page_actions.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_ui.h"
#include "brindle/pages/widget_lookup.h"

namespace brindle_test {

void BindsPages::SetUp()
{
    PageHost::SetUp();
    ActionRegistry registry;
    registry.add_button_action(0, "Jump", "Movement", 0);
    registry.add_button_action(1, "Fire", "Combat", 0);
    registry.add_button_action(2, "Dash", "Jumping moves", 0);
    registry.add_axis_1d_action(1, "Throttle", "Driving", 0);
    registry.add_axis_2d_action(3, "Look", "Camera", 0);
    brindle_register_actions(handle(), registry);
    std::filesystem::create_directories(ctx().binds_folder());
    counter_ = std::make_unique<qt_test::FileWriteCounter>(ctx().binds_folder(),
                                                           std::string(kBindsProfilesFileName));
    ASSERT_TRUE(counter_->ok());
}

void BindsPages::TearDown()
{
    release_page_ui_borrows(ui());
    clear_page_stack(ctx().pages);
    counter_.reset();
    PageHost::TearDown();
}

void BindsPages::add_profile(const BindsProfile& profile)
{
    ASSERT_TRUE(brindle_store_binds_profile(handle(), profile));
    counter_->take();
}

BindsProfile& BindsPages::loaded(std::int32_t id)
{
    BindsProfile* profile = ctx().find_binds_profile(id);
    EXPECT_NE(profile, nullptr) << id;
    static BindsProfile none;
    return profile != nullptr ? *profile : none;
}

std::string BindsPages::binds_file() const
{
    return binds_profiles_file_path(const_cast<BindsPages*>(this)->ctx().binds_folder());
}

std::vector<BindsProfile> BindsPages::stored() const
{
    BindsProfilesLoad load = read_binds_profiles_file(binds_file(), kBindsProfilesRootName);
    EXPECT_TRUE(load.ok);
    return load.profiles;
}

BindsProfile BindsPages::stored_profile(std::int32_t id) const
{
    for (const BindsProfile& profile : stored())
        if (profile.id == id)
            return profile;
    return BindsProfile{};
}

void BindsPages::open(std::uint32_t page, std::int32_t arg)
{
    release_page_ui_borrows(ui());
    clear_page_stack(ctx().pages);
    ASSERT_TRUE(push_page_with_arg(ctx().pages, page, arg));
    frame();
}

std::uint32_t BindsPages::top()
{
    return ctx().pages.stack.empty() ? 0 : ctx().pages.stack.back().desc->id;
}

std::int32_t BindsPages::top_arg()
{
    return ctx().pages.stack.empty() ? 0 : ctx().pages.stack.back().arg;
}

const Widget& BindsPages::widget(std::uint32_t id)
{
    const Widget* found = find_widget(ui(), id);
    EXPECT_NE(found, nullptr) << "widget " << id;
    static const Widget none;
    return found != nullptr ? *found : none;
}

bool BindsPages::has_widget(std::uint32_t id)
{
    return find_widget(ui(), id) != nullptr;
}

std::string BindsPages::label(std::uint32_t id)
{
    const char* text = widget(id).label;
    return text != nullptr ? text : "";
}

std::string BindsPages::help(std::uint32_t id)
{
    const char* text = widget(id).secondary_text;
    return text != nullptr ? text : "";
}

std::vector<std::string> BindsPages::slot_labels(std::uint32_t first)
{
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i < 4; ++i)
        out.push_back(label(first + i));
    return out;
}

void BindsPages::activate(std::uint32_t id)
{
    const Widget copy = widget(id);
    const PageStackEntry entry = ctx().pages.stack.back();
    PageContext context{&ctx(), &ctx().pages, kViewSize, kViewSize, entry.arg, entry.desc->id, entry.state};
    bool stack_changed = false;
    run_page_action(ui(), copy.on_activate, context, stack_changed);
    frame();
}

std::vector<std::string> BindsPages::notes(std::int32_t kind)
{
    std::vector<std::string> out;
    for (const Notification& note : ctx().notifications)
        if (note.kind == kind)
            out.push_back(note.text);
    return out;
}

BindsProfile binds_profile_with(std::int32_t id, const std::string& name,
                                const std::vector<std::pair<std::int32_t, std::int32_t>>& buttons)
{
    BindsProfile profile(id, name);
    for (const auto& [code, action] : buttons)
        profile.add_button(code, action);
    return profile;
}

} // namespace brindle_test
