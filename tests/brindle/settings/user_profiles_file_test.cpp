/*
 * Keeps a list of user profiles in one text file and checks each change by reading that file
 * again. A save finds its profile by id, replaces it in place or appends it, and refuses an id of
 * 0, an empty name or a name that another profile holds. In the three last-used fields, -1 is what
 * a profile holds until something sets them. The closing test covers a damaged file, which is
 * moved aside so that a later save can start a new list.
 */
#include "brindle/settings/user_profiles_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/support/data_folder.h"

namespace {

using UserProfilesFile = brindle_test::DataFolderTest;

// Builds an expected profile. The two last-used fields that are not parameters keep their
// defaults, so comparisons with profiles read back rely on the reader filling in the same
// defaults.
UserProfile user(std::int32_t id, const std::string& name, std::int32_t binds = -1)
{
    UserProfile p;
    p.id = id;
    p.name = name;
    p.last_binds_profile = binds;
    return p;
}

TEST_F(UserProfilesFile, ExactText)
{
    UserProfile a = user(12345678, "Ann \"A\"", 5);
    // The three last-used fields get different numbers (5, 6, 7), so two swapped fields would show
    // in the text.
    a.last_input_settings_profile_id = 6;
    a.last_game_settings = 7;
    ASSERT_TRUE(write_user_profiles({a}));
    EXPECT_EQ(qt_test::read_file(file(kUserProfilesFile)), "(user_profiles\n"
                                                           "  (profile\n"
                                                           "    (id 12345678)\n"
                                                           "    (name \"Ann \\\"A\\\"\")\n"
                                                           "    (last_binds_profile 5)\n"
                                                           "    (last_input_settings_profile_id 6)\n"
                                                           "    (last_game_settings 7)\n"
                                                           "  )\n"
                                                           ")\n");
    EXPECT_EQ(read_user_profiles(), std::vector<UserProfile>{a});
    // A write replaces the whole list: after this one the first profile is gone and only the head
    // and tail lines remain.
    ASSERT_TRUE(write_user_profiles({}));
    EXPECT_EQ(qt_test::read_file(file(kUserProfilesFile)), "(user_profiles\n)\n");
}

TEST_F(UserProfilesFile, ReaderRules)
{
    // Of the four items only the last becomes a profile: the first lacks an id, the second a name,
    // and the third has another head. Fields may come in any order. Fractions are cut off, so 9.7
    // gives 9 and 5.5 gives 5. An unquoted name is accepted, but a word where a number belongs
    // leaves the field at -1.
    qt_test::write_file(file(kUserProfilesFile), "(user_profiles\n"
                                                 "  (profile (name \"no id\"))\n"
                                                 "  (profile (id 3))\n"
                                                 "  (other (id 4) (name \"x\"))\n"
                                                 "  (profile (last_game_settings 9.7) (name bare) (id 5.5)\n"
                                                 "           (last_binds_profile word)))\n");
    const std::vector<UserProfile> back = read_user_profiles();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].id, 5);
    EXPECT_EQ(back[0].name, "bare");
    EXPECT_EQ(back[0].last_binds_profile, -1);
    EXPECT_EQ(back[0].last_input_settings_profile_id, -1);
    EXPECT_EQ(back[0].last_game_settings, 9);
}

TEST_F(UserProfilesFile, SaveReplacesInPlaceAndRefusesTakenNames)
{
    ASSERT_TRUE(write_user_profiles({user(1, "a"), user(2, "b")}));
    // Id 1 is already stored, so its entry changes where it stands, ahead of id 2, and takes the
    // new name.
    EXPECT_TRUE(save_user_profiles(user(1, "a2", 8)));
    EXPECT_TRUE(save_user_profiles(user(1, "a2", 9))); // its own name
    EXPECT_TRUE(save_user_profiles(user(3, "B")));     // names differ by case
    const std::string before = qt_test::read_file(file(kUserProfilesFile));
    // "b" belongs to id 2, so id 1 can't take it. The three refusals from here on must leave the
    // file's bytes as they were.
    EXPECT_FALSE(save_user_profiles(user(1, "b")));
    EXPECT_FALSE(save_user_profiles(user(0, "z")));
    EXPECT_FALSE(save_user_profiles(user(4, "")));
    EXPECT_EQ(qt_test::read_file(file(kUserProfilesFile)), before);
    EXPECT_EQ(read_user_profiles(), (std::vector<UserProfile>{user(1, "a2", 9), user(2, "b"), user(3, "B")}));
}

TEST_F(UserProfilesFile, DuplicateIdsSaveTheFirstAndDeleteBoth)
{
    // The ids are 1, 2, 1. A save changes the first match only, so "z" survives it, while a delete
    // removes both matches.
    qt_test::write_file(file(kUserProfilesFile),
                        "(user_profiles (profile (id 1) (name \"x\"))"
                        " (profile (id 2) (name \"y\")) (profile (id 1) (name \"z\")))");
    EXPECT_TRUE(save_user_profiles(user(1, "w")));
    EXPECT_EQ(read_user_profiles(), (std::vector<UserProfile>{user(1, "w"), user(2, "y"), user(1, "z")}));
    EXPECT_TRUE(delete_user_profile(1));
    EXPECT_EQ(read_user_profiles(), std::vector<UserProfile>{user(2, "y")});
    // Nothing with id 1 is left, so the delete reports false instead of succeeding without effect.
    EXPECT_FALSE(delete_user_profile(1));
    EXPECT_FALSE(delete_user_profile(0));
}

TEST_F(UserProfilesFile, FindAndReload)
{
    ASSERT_TRUE(write_user_profiles({user(1, "a"), user(2, "b")}));
    EXPECT_EQ(find_user_profile(2), user(2, "b"));
    // An unknown id gives a default-constructed profile, so a caller has to look at the result to
    // tell that nothing was found.
    EXPECT_EQ(find_user_profile(3), UserProfile{});
    BrindleContext context;
    EXPECT_TRUE(reload_user_profiles(context));
    EXPECT_EQ(context.settings.user_profiles.size(), 2u);
}

TEST_F(UserProfilesFile, DefaultProfileCreatesTheFile)
{
    const UserProfile made = create_default_profile();
    EXPECT_EQ(made.name, "DefaultProfile");
    // The two bounds keep every new id at exactly eight decimal digits.
    EXPECT_GE(made.id, 10000000);
    EXPECT_LE(made.id, 99999999);
    EXPECT_EQ(made.last_binds_profile, -1);
    EXPECT_EQ(made.last_input_settings_profile_id, -1);
    EXPECT_EQ(made.last_game_settings, -1);
    EXPECT_EQ(read_user_profiles(), std::vector<UserProfile>{made});
    // A new id must differ from the one just stored, because a save with an equal id would replace
    // that profile.
    EXPECT_NE(new_profile_id(), made.id);
}

TEST_F(UserProfilesFile, DamagedFileIsKeptAsideAndTheNextSaveWorks)
{
    // Only the last parenthesis is missing, but the complete profile inside is not returned
    // either.
    qt_test::write_file(file(kUserProfilesFile), "(user_profiles (profile (id 1) (name \"a\"))");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(read_user_profiles().empty());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[profiles] Failed to parse " + file(kUserProfilesFile).string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(file(std::string(kUserProfilesFile) + ".bad")));
    // The damaged file has been moved away, so this save starts from an empty list and id 1 does
    // not come back.
    EXPECT_TRUE(save_user_profiles(user(2, "b")));
    EXPECT_EQ(read_user_profiles(), std::vector<UserProfile>{user(2, "b")});
}

} // namespace
