/*
 * Checks a keyed store in which each value carries its own kind. Every test fills a fresh local
 * store, so no state passes between tests. Setters write a value together with its kind, and the
 * typed getters answer the caller's default when the key is absent or holds another kind.
 */
#include "brindle/api/settings_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SettingsStore, GettersNeverConvertBetweenKinds)
{
    SettingsStore store;
    store.set_int("i", 7);
    store.set_float("f", 0.5f);
    store.set_string("s", "text");
    store.set_vec2("v", 1.0f, 2.0f);

    EXPECT_EQ(store.get_int("i", -1), 7);
    EXPECT_EQ(store.get_float("i", -1.0f), -1.0f);
    EXPECT_EQ(store.get_float("f", -1.0f), 0.5f);
    EXPECT_EQ(store.get_int("f", -1), -1);
    EXPECT_EQ(store.get_string("s", "d"), "text");
    EXPECT_EQ(store.get_string("i", "d"), "d");
    EXPECT_EQ(store.get_vec2("v", 9.0f, 9.0f), (SettingVec2{1.0f, 2.0f}));
    EXPECT_EQ(store.get_vec2("s", 9.0f, 8.0f), (SettingVec2{9.0f, 8.0f}));
    EXPECT_EQ(store.get_int("missing", 3), 3);
}

TEST(SettingsStore, SettersReplaceTheKind)
{
    SettingsStore store;
    store.set_string("k", "a long string that does not fit a small buffer");
    // The key exists but holds a string, so the default comes back just as it would for an absent
    // key.
    EXPECT_EQ(store.get_int("k", -1), -1);
    store.set_int("k", 4);
    EXPECT_EQ(store.get_int("k", -1), 4);
    EXPECT_EQ(store.find("k")->kind(), SettingValueKind::Int);
    EXPECT_EQ(store.size(), 1u);
}

TEST(SettingsStore, KeysInByteOrderAndRemoval)
{
    SettingsStore store;
    for (const char* key : {"a.c", "a.b.c", "a", "a.b", "B"})
        store.set_int(key, 1);
    // 'B' (0x42) sorts before 'a' (0x61), and a key sorts before longer keys that start with it.
    EXPECT_EQ(store.sorted_keys(), (std::vector<std::string>{"B", "a", "a.b", "a.b.c", "a.c"}));
    store.remove("a.b");
    store.remove("absent");
    EXPECT_EQ(store.sorted_keys(), (std::vector<std::string>{"B", "a", "a.b.c", "a.c"}));
}

TEST(SettingsStore, InsertMissingKeepsAnExistingValue)
{
    SettingsStore store;
    EXPECT_TRUE(store.insert_missing("k", SettingValue{1.0f}));
    // The refused value is of another kind, so the float read below shows that value and kind both
    // stayed.
    EXPECT_FALSE(store.insert_missing("k", SettingValue{std::int32_t{2}}));
    EXPECT_EQ(store.get_float("k", 0.0f), 1.0f);
    EXPECT_EQ(SettingValue{}.kind(), SettingValueKind::Int); // a new value is the int 0
}

} // namespace
