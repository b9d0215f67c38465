/*
 * Tests the rules for a list of profiles in memory: ids are above 0, names are not empty, and
 * neither is shared between entries. Storing replaces the entry with the same id or appends, while
 * adding refuses an id that is taken. Lookups return the first match or null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/input/binds_profile_list.h"

namespace {

std::vector<BindsProfile> two_profiles()
{
    std::vector<BindsProfile> list;
    list.emplace_back(10, "Pad");
    list.emplace_back(20, "Keys");
    return list;
}

std::vector<std::string> names(const std::vector<BindsProfile>& list)
{
    std::vector<std::string> out;
    for (const BindsProfile& profile : list)
        out.push_back(std::to_string(profile.id) + ":" + profile.name);
    return out;
}

TEST(BindsProfileList, StoreRefusals)
{
    struct Case {
        std::int32_t id;
        const char* name;
    };
    // The last two use the name of profile 10: once under a new id and once under 20, an existing
    // one. Replacing an entry doesn't excuse a name that another entry holds.
    const Case refused[] = {{0, "New"}, {-3, "New"}, {30, ""}, {30, "Pad"}, {20, "Pad"}};
    for (const Case& c : refused) {
        std::vector<BindsProfile> list = two_profiles();
        EXPECT_FALSE(store_binds_profile(list, BindsProfile(c.id, c.name))) << c.id << " " << c.name;
        EXPECT_EQ(names(list), names(two_profiles()));
    }
}

TEST(BindsProfileList, StoreReplacesInPlaceOrAppends)
{
    std::vector<BindsProfile> list = two_profiles();
    BindsProfile renamed(10, "Renamed pad");
    renamed.add_button_bind({111, 4});
    // Id 10 is in the list, so its entry is overwritten at position 0, binds and name together.
    ASSERT_TRUE(store_binds_profile(list, renamed));
    EXPECT_EQ(names(list), (std::vector<std::string>{"10:Renamed pad", "20:Keys"}));
    EXPECT_EQ(list[0].inputs_for_action(4).size(), 1u);
    ASSERT_TRUE(store_binds_profile(list, BindsProfile(30, "Third")));
    EXPECT_EQ(names(list), (std::vector<std::string>{"10:Renamed pad", "20:Keys", "30:Third"}));
}

TEST(BindsProfileList, AddRefusesTakenIdsAndNames)
{
    std::vector<BindsProfile> list = two_profiles();
    // The name is free here; the id alone causes the refusal, where a store would have replaced
    // the entry.
    EXPECT_FALSE(add_binds_profile(list, BindsProfile(10, "Other name")));
    EXPECT_FALSE(add_binds_profile(list, BindsProfile(30, "Keys")));
    EXPECT_FALSE(add_binds_profile(list, BindsProfile(0, "Zero")));
    EXPECT_FALSE(add_binds_profile(list, BindsProfile(30, "")));
    EXPECT_TRUE(add_binds_profile(list, BindsProfile(30, "Third")));
    EXPECT_EQ(list.size(), 3u);
}

TEST(BindsProfileList, FindsTheFirstMatch)
{
    std::vector<BindsProfile> list = two_profiles();
    // Put in directly, past the checks, to get an id twice.
    list.emplace_back(10, "Twin");
    ASSERT_NE(find_binds_profile(list, 10), nullptr);
    EXPECT_EQ(find_binds_profile(list, 10)->name, "Pad");
    EXPECT_EQ(find_binds_profile(list, 99), nullptr);
    ASSERT_NE(find_binds_profile_by_name(list, "Twin"), nullptr);
    // Names are compared with case.
    EXPECT_EQ(find_binds_profile_by_name(list, "twin"), nullptr);
}

} // namespace
