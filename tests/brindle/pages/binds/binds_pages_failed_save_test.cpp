#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "brindle/pages/binds/action_binds_page.h"
#include "brindle/pages/binds/binds_pages_fixture.h"
#include "brindle/pages/binds/binds_profile_page.h"
#include "brindle/pages/binds/binds_profiles_page.h"
#include "brindle/pages/binds/choose_input_page.h"

namespace {

class BindsPagesFailedSave : public brindle_test::BindsPages {
protected:
    void SetUp() override
    {
        BindsPages::SetUp();
        add_profile(brindle_test::binds_profile_with(5, "Mine", {{0, 0}, {1, 0}}));
        // A folder where the file goes: no write can replace it, whoever runs the test.
        std::filesystem::remove(binds_file());
        std::filesystem::create_directories(binds_file());
        ctx().binds_edit = BindEdit{5, 0, 0, -1};
    }

public:
    // The changes the table runs, each from a fresh page.
    void create()
    {
        open(kBindsProfilesPageId);
        activate(1520);
    }
    void rename()
    {
        open(kBindsProfilePageId);
        static_cast<BindsProfilePageState*>(ctx().pages.stack.back().state)->rename_text = "Yours";
        frame();
        frame();
    }
    void reset_profile()
    {
        open(kBindsProfilePageId);
        activate(1621);
    }
    void reset_mappings()
    {
        open(kActionBindsPageId);
        activate(1705);
    }
    void bind()
    {
        open(kActionBindsPageId);
        activate(1722); // the first "New Mapping"
        activate(1823); // "Keyboard C"
    }
    void clear()
    {
        open(kActionBindsPageId);
        activate(1720);
        activate(1820); // "None"
    }
};

TEST_F(BindsPagesFailedSave, EveryChangeReportsTheFailureInsteadOfSuccess)
{
    struct Case {
        const char* name;
        void (BindsPagesFailedSave::*run)();
    };
    const std::vector<Case> cases = {
        {"create", &BindsPagesFailedSave::create},
        {"rename", &BindsPagesFailedSave::rename},
        {"profile reset", &BindsPagesFailedSave::reset_profile},
        {"mappings reset", &BindsPagesFailedSave::reset_mappings},
        {"bind", &BindsPagesFailedSave::bind},
        {"clear", &BindsPagesFailedSave::clear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx().notifications.clear();
        (this->*c.run)();
        EXPECT_TRUE(notes(0).empty());
        EXPECT_EQ(notes(3), (std::vector<std::string>{"Could not save binds profile"}));
        EXPECT_EQ(writes(), 0);
        EXPECT_TRUE(std::filesystem::is_directory(binds_file()));
    }
    EXPECT_EQ(loaded(5).name, "Mine"); // the refused rename stayed out
}

} // namespace
