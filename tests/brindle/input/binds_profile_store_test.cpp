/*
 * Tests how profiles travel between the list in memory and the binds file, with a write counter
 * next to the content checks, because an unneeded write counts as a failure here. A load fills the
 * list from the file and drops binds to unregistered actions; a store checks the profile, updates
 * the list and writes if something changed. Files that can't be parsed or read must survive every
 * save attempt untouched. The last test follows the drawing of new ids with copies of the random
 * generator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "brindle/input/action_registry_instance.h"
#include "brindle/input/binds_profile_id.h"
#include "brindle/input/binds_profile_list.h"
#include "brindle/input/binds_profile_store.h"
#include "brindle/input/binds_profiles_file.h"
#include "brindle/input/binds_profiles_text.h"
#include "support/file_write_counter.h"
#include "support/test_support.h"

namespace {

// Button actions have ids 0 to 27 and both kinds of axes 0 to 2. A bind outside these ranges, such
// as one to action 40, is removed by a load that validates against this registry.
ActionRegistry game_registry()
{
    ActionRegistry r;
    for (int id = 0; id < 28; ++id)
        r.add_button_action(id, "Action " + std::to_string(id), "Pad buttons", 0);
    for (int id = 0; id < 3; ++id) {
        r.add_axis_1d_action(id, "Axis " + std::to_string(id), "Sticks", 0);
        r.add_axis_2d_action(id, "Stick " + std::to_string(id), "Sticks", 0);
    }
    return r;
}

// Binds five codes in a row to actions 0 to 4: with first_code 40, code 43 drives action 3. All
// the ids used are in game_registry(), so a load has nothing to remove and no reason to rewrite
// the file.
BindsProfile built_in(std::int32_t id, const char* name, std::int32_t first_code)
{
    BindsProfile profile(id, name);
    for (int i = 0; i < 5; ++i)
        profile.add_button_bind({first_code + i, i});
    profile.add_axis_1d_bind({0, 0, 1.0f, 0.0f});
    profile.add_axis_2d_bind({1, 1, 1.0f, 1.0f, 0.0f});
    return profile;
}

std::vector<std::int32_t> ids_of(const std::vector<BindsProfile>& profiles)
{
    std::vector<std::int32_t> ids;
    for (const BindsProfile& profile : profiles)
        ids.push_back(profile.id);
    return ids;
}

// Gives each test its own directory, a counter of writes to the binds file and a filled
// process-wide registry. GoogleTest builds a new fixture object per test, so no file or count
// carries over; the registry is global and has to be reset by hand.
class BindsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is made before the counter, which gets its path.
        std::filesystem::create_directories(folder_path());
        counter_ =
            std::make_unique<qt_test::FileWriteCounter>(folder_path(), std::string(kBindsProfilesFileName));
        ASSERT_TRUE(counter_->ok());
        // The loads below are handed a registry, but saves take none, so the process-wide one gets
        // the same content.
        action_registry() = game_registry();
    }
    void TearDown() override { action_registry() = ActionRegistry{}; }

    std::filesystem::path folder_path() const { return dir_ / std::string(kBindsProfilesFolderName); }
    std::string folder() const { return folder_path().string(); }
    std::filesystem::path file() const { return folder_path() / std::string(kBindsProfilesFileName); }
    // Each call counts from the previous one, so a check covers just the steps since then. Calling
    // it without using the result sets the count back to zero.
    int writes() { return counter_->take(); }

    // What the game's start does with its binds: register, then store its built-ins.
    void start(std::vector<BindsProfile>& loaded, const std::vector<BindsProfile>& built_ins)
    {
        // The load has to come first: a store compares with what is in the list, and with an empty
        // list each built-in would look new and be written again.
        load_binds_profiles(loaded, folder(), game_registry());
        for (const BindsProfile& profile : built_ins) {
            std::string error;
            EXPECT_TRUE(store_and_save_binds_profile(loaded, folder(), profile, error)) << error;
        }
        // Unlike the built-ins, which are stored at each start, this profile is made when it is
        // missing and otherwise left alone. That is what keeps a user's edits to it across starts.
        if (find_binds_profile(loaded, 1) == nullptr) {
            std::string error;
            EXPECT_TRUE(store_and_save_binds_profile(loaded, folder(), built_in(1, "Player 1", 40), error))
                << error;
        }
    }

    // Declared before counter_, so the counter is destroyed first, while the directory object
    // still exists.
    qt_test::TempDir dir_;
    std::unique_ptr<qt_test::FileWriteCounter> counter_;
};

TEST_F(BindsStore, MissingFileLoadsEmptyAndCreatesNothing)
{
    // The list starts with an entry so that the test can tell a load that empties it from one that
    // leaves it alone.
    std::vector<BindsProfile> loaded{BindsProfile(3, "Old")};
    load_binds_profiles(loaded, folder(), game_registry());
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(std::filesystem::exists(file()));
    // An id of -1 marks a profile that wasn't found; stored ids are above 0.
    EXPECT_EQ(get_binds_profile(folder(), 3).id, -1);
    EXPECT_EQ(writes(), 0);
}

TEST_F(BindsStore, StartWritesOnlyWhatChanged)
{
    const std::vector<BindsProfile> built_ins = {built_in(100, "Keyboard, mouse and pad", 0),
                                                 built_in(101, "Xbox pad", 10),
                                                 built_in(102, "Keyboard and mouse", 20)};
    std::vector<BindsProfile> loaded;
    start(loaded, built_ins);
    EXPECT_EQ(writes(), 4); // three built-ins and "Player 1", each new
    // The order is that of storing, not of the ids, which is why 1 comes last.
    EXPECT_EQ(ids_of(loaded), (std::vector<std::int32_t>{100, 101, 102, 1}));
    const std::string first_text = qt_test::read_file(file());

    std::vector<BindsProfile> again;
    // Each built-in now equals its loaded copy, so the store reports success without writing.
    start(again, built_ins);
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(qt_test::read_file(file()), first_text);

    // A user edit of profile 1 is one write, and the built-ins stay unwritten.
    BindsProfile edited = *find_binds_profile(again, 1);
    // Profile 1 already has code 43 on action 3, so this second input makes the two that the check
    // after the third start expects.
    edited.add_button_bind({77, 3});
    std::string error;
    EXPECT_TRUE(store_and_save_binds_profile(again, folder(), edited, error)) << error;
    EXPECT_EQ(writes(), 1);
    std::vector<BindsProfile> third;
    start(third, built_ins);
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(find_binds_profile(third, 1)->inputs_for_action(3).size(), 2u);
}

TEST_F(BindsStore, StoreRefusalsWriteNothing)
{
    std::vector<BindsProfile> loaded;
    std::string error;
    ASSERT_TRUE(store_and_save_binds_profile(loaded, folder(), BindsProfile(5, "Mine"), error)) << error;
    EXPECT_EQ(writes(), 1);
    // Id 6 is free, but the name belongs to id 5. A refused store must leave both the list and the
    // file alone, and the checks at the end cover both.
    EXPECT_FALSE(store_and_save_binds_profile(loaded, folder(), BindsProfile(6, "Mine"), error));
    EXPECT_EQ(error, "binds: the name \"Mine\" belongs to another profile");
    EXPECT_FALSE(store_and_save_binds_profile(loaded, folder(), BindsProfile(0, "Zero"), error));
    EXPECT_EQ(error, "binds: a profile needs an id above 0 and a name");
    EXPECT_FALSE(store_and_save_binds_profile(loaded, folder(), BindsProfile(7, ""), error));
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(ids_of(loaded), std::vector<std::int32_t>{5});
}

// A bind to an action the registry lacks goes at the load, from the file too; the other
// binds and profiles are written as they were. A file validation finds nothing in is left.
TEST_F(BindsStore, ValidationRewritesTheFileWithoutTheRemovedBinds)
{
    // Action 40 is not registered, so its bind has to go. The text is also laid out differently
    // from what a save produces and leaves out empty sections, so the rewrite is easy to
    // recognise.
    qt_test::write_file(file(),
                        "(binds_profiles\n"
                        "  (profile (id 7) (name \"Seven\")\n"
                        "    (button_binds (bind (device_button 1) (action 2)) (bind (device_button 3) "
                        "(action 40)))\n"
                        "    (analog_1d_binds (bind (device_axis 1) (axis_1d 2) (scale 0.5))))\n"
                        "  (profile (id 8) (name \"Other\")))\n");
    // Drops what the test's own write may have counted, so the next count belongs to the load.
    writes();
    std::vector<BindsProfile> loaded;
    load_binds_profiles(loaded, folder(), game_registry());
    ASSERT_EQ(ids_of(loaded), (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(loaded[0].button_binds().size(), 1u);
    EXPECT_EQ(writes(), 1);
    const std::string validated = "(binds_profiles\n"
                                  "  (profile\n"
                                  "    (id 7)\n"
                                  "    (name \"Seven\")\n"
                                  "    (button_binds\n"
                                  "      (bind (device_button 1) (action 2))\n"
                                  "    )\n"
                                  "    (analog_1d_binds\n"
                                  "      (bind (device_axis 1) (axis_1d 2) (scale 0.5))\n"
                                  "    )\n"
                                  "    (analog_2d_binds\n"
                                  "    )\n"
                                  "  )\n"
                                  "  (profile\n"
                                  "    (id 8)\n"
                                  "    (name \"Other\")\n"
                                  "    (button_binds\n"
                                  "    )\n"
                                  "    (analog_1d_binds\n"
                                  "    )\n"
                                  "    (analog_2d_binds\n"
                                  "    )\n"
                                  "  )\n"
                                  ")\n";
    EXPECT_EQ(qt_test::read_file(file()), validated);

    // The file now holds nothing to remove, so a second load must not write it again; otherwise
    // each start would cost a write.
    std::vector<BindsProfile> again;
    load_binds_profiles(again, folder(), game_registry());
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(qt_test::read_file(file()), validated);
}

TEST_F(BindsStore, FileThatDoesNotParseIsNeverReplaced)
{
    // The first text ends before its brackets close. The second is balanced but has another root
    // name, so well-formed text alone is not enough.
    const char* texts[] = {"(binds_profiles\n  (profile (id 7) (name \"Cut off\")\n",
                           "(input_profiles (profile (id 7) (name \"Wrong root\")))\n"};
    for (const char* text : texts) {
        qt_test::write_file(file(), text);
        writes();
        // The old entry must go even though nothing could be loaded in its place.
        std::vector<BindsProfile> loaded{BindsProfile(3, "Before")};
        load_binds_profiles(loaded, folder(), game_registry());
        EXPECT_TRUE(loaded.empty());
        std::string error;
        // The direct save and the store are both tried, since either one could overwrite the file
        // with a single profile and lose the rest.
        EXPECT_FALSE(BindsProfile(9, "New").save_binds_profile(folder(), error));
        EXPECT_EQ(error, "binds: can't parse " + file().string() + "; left it as it is");
        EXPECT_FALSE(store_and_save_binds_profile(loaded, folder(), BindsProfile(9, "New"), error));
        // The caller still gets a usable profile when it can't be saved.
        const BindsProfile made = make_default_binds_profile(folder());
        EXPECT_EQ(made.name, "DefaultBinds");
        EXPECT_EQ(writes(), 0);
        EXPECT_EQ(qt_test::read_file(file()), text);
    }
}

// A binds file that is there but can't be read is not a missing one: it is kept, said so
// once, and no save replaces it.
TEST_F(BindsStore, UnreadableFileIsKeptAndSaidOnce)
{
    // A directory at the file's path exists but can't be read as a file, which brings about the
    // failure without changing permissions.
    std::filesystem::create_directories(file());
    ::testing::internal::CaptureStderr();
    std::vector<BindsProfile> loaded{BindsProfile(3, "Before")};
    load_binds_profiles(loaded, folder(), game_registry());
    // The second failed read must add no line to the captured output. The save below reports
    // through its error string instead, so it adds none either.
    reload_binds_profiles(loaded, folder());
    EXPECT_TRUE(loaded.empty());
    std::string error;
    EXPECT_FALSE(BindsProfile(9, "New").save_binds_profile(folder(), error));
    EXPECT_EQ(error, "binds: can't read " + file().string() + ": not a regular file; left it as it is");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[binds] can't read " + file().string() +
                  ": not a regular file; left it as it is and going on with defaults\n");
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_EQ(writes(), 0);
}

TEST_F(BindsStore, SaveKeepsTheFileOrderAndAppendsNewIds)
{
    std::string error;
    ASSERT_TRUE(BindsProfile(30, "C").save_binds_profile(folder(), error)) << error;
    ASSERT_TRUE(BindsProfile(10, "A").save_binds_profile(folder(), error)) << error;
    // Same id as the first save, so it takes that entry's place in the file instead of moving
    // behind id 10.
    BindsProfile renamed(30, "C renamed");
    renamed.add_button_bind({1, 1});
    ASSERT_TRUE(renamed.save_binds_profile(folder(), error)) << error;
    EXPECT_FALSE(BindsProfile(20, "A").save_binds_profile(folder(), error));
    EXPECT_FALSE(BindsProfile(-1, "Minus").save_binds_profile(folder(), error));
    // Three saves succeeded; the taken name and the negative id were refused before any write.
    EXPECT_EQ(writes(), 3);
    const std::vector<BindsProfile> stored = load_binds_profiles_file(folder());
    EXPECT_EQ(ids_of(stored), (std::vector<std::int32_t>{30, 10}));
    EXPECT_EQ(stored[0].name, "C renamed");
}

TEST_F(BindsStore, DefaultProfileTwiceReachesTheFileOnce)
{
    const BindsProfile first = make_default_binds_profile(folder());
    // The name is in the file by now under the first id, so this profile can't be saved and exists
    // just as the returned value.
    const BindsProfile second = make_default_binds_profile(folder());
    EXPECT_EQ(first.name, "DefaultBinds");
    EXPECT_EQ(second.name, "DefaultBinds");
    EXPECT_NE(first.id, second.id);
    EXPECT_TRUE(first.button_binds().empty());
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(ids_of(load_binds_profiles_file(folder())), std::vector<std::int32_t>{first.id});
}

TEST_F(BindsStore, GetReadsTheFileNotMemory)
{
    std::vector<BindsProfile> loaded;
    std::string error;
    BindsProfile profile(12, "Saved");
    profile.add_button_bind({1, 2});
    ASSERT_TRUE(store_and_save_binds_profile(loaded, folder(), profile, error)) << error;
    // Changes the list entry directly, past the store, so the file still has one bind.
    loaded[0].add_button_bind({3, 4}); // edited, not saved
    const BindsProfile copy = get_binds_profile(folder(), 12);
    EXPECT_EQ(copy.name, "Saved");
    EXPECT_EQ(copy.button_binds().size(), 1u);
    const BindsProfile none = get_binds_profile(folder(), 13);
    EXPECT_EQ(none.id, -1);
    EXPECT_TRUE(none.name.empty());

    // A reload replaces the entry with the saved one, and the unsaved bind is lost.
    reload_binds_profiles(loaded, folder());
    EXPECT_EQ(loaded[0].button_binds().size(), 1u);
}

TEST_F(BindsStore, NewIdsAreEightDigitsAndFree)
{
    std::string error;
    for (int i = 0; i < 20; ++i) {
        // Each id is saved before the next draw, so the set of taken ids grows with every round.
        const std::int32_t id = new_binds_profile_id(folder());
        EXPECT_GE(id, 10000000);
        EXPECT_LE(id, 99999999);
        EXPECT_TRUE(get_binds_profile(folder(), id).id == -1);
        ASSERT_TRUE(BindsProfile(id, "P" + std::to_string(i)).save_binds_profile(folder(), error)) << error;
    }
    // A repeated id would have replaced an earlier profile and left fewer than 20.
    EXPECT_EQ(load_binds_profiles_file(folder()).size(), 20u);
}

TEST(BindsProfileId, DrawRules)
{
    std::mt19937 generator(2024);
    // A copied generator yields the same numbers as the original, so replay foretells the draw.
    // This holds as long as the function uses the same distribution and takes one value per try.
    std::mt19937 replay = generator;
    std::uniform_int_distribution<std::int32_t> range(kBindsProfileIdMin, kBindsProfileIdMax);
    // Nothing taken: the first draw.
    const std::int32_t first = range(replay);
    EXPECT_EQ(draw_binds_profile_id(generator, {}), first);

    // Every one of 4097 draws taken: the 4097th comes back untested.
    std::vector<std::int32_t> draws;
    // Copied after the call above, so it starts from the generator's present state.
    std::mt19937 ahead = generator;
    // The bound is inclusive: kBindsProfileIdTries tested draws plus the one that is returned
    // without a test. The search therefore ends even when each draw is taken, and its result may
    // then be an id in use.
    for (int i = 0; i <= kBindsProfileIdTries; ++i)
        draws.push_back(range(ahead));
    const std::unordered_set<std::int32_t> taken(draws.begin(), draws.end());
    EXPECT_EQ(draw_binds_profile_id(generator, taken), draws.back());

    // A taken first draw is drawn again.
    std::mt19937 again(5);
    std::mt19937 peek = again;
    const std::int32_t a = range(peek);
    const std::int32_t b = range(peek);
    // Two equal draws would both be taken, and the function would go on to a third one, so b would
    // be the wrong expectation.
    if (a != b) {
        EXPECT_EQ(draw_binds_profile_id(again, {a}), b);
    }
}

} // namespace
