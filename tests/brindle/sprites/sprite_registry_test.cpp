/*
 * Pins down how sprite names map to ids, an id being a position in the registry's names. The tests
 * fill a fresh registry through set_sprite_names, sprite_id or merge_sprite_definitions, then read
 * it back through the lookups and the lists themselves. Most of the cases turn on a merge: whether
 * the new list holds the names already registered decides if ids are kept or dealt anew. Repeated
 * names are tried on both of these paths, since they resolve differently.
 */
#include "brindle/sprites/sprite_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The image only matters to tests that must tell two definitions of one name apart.
SpriteDefinition named_sprite(const std::string& name, const std::string& image = "x.png")
{
    return sprite_from_image(name, image);
}

std::vector<std::string> definition_names(const SpriteRegistry& registry)
{
    std::vector<std::string> names;
    for (const SpriteDefinition& definition : registry.definitions)
        names.push_back(definition.name);
    return names;
}

TEST(SpriteRegistry, SpriteFromImageHasOneEmptyFrameAndDefaults)
{
    const SpriteDefinition sprite = sprite_from_image("hero", "art/hero.png");
    EXPECT_EQ(sprite.name, "hero");
    EXPECT_EQ(sprite.image, "art/hero.png");
    // An image without further description still has one frame, default-made, rather than an empty
    // list.
    EXPECT_EQ(sprite.frames, std::vector<SpriteFrame>{SpriteFrame{}});
    EXPECT_FALSE(sprite.loop);
    EXPECT_EQ(sprite.fps, 0.0f);
    EXPECT_EQ(sprite.pivot_px, (std::array<std::int32_t, 2>{-1, -1}));
    EXPECT_EQ(sprite.world_offset, (std::array<float, 2>{0.0f, 0.0f}));
}

TEST(SpriteRegistry, RepeatedNamesKeepTheirFirstId)
{
    SpriteRegistry registry;
    // The repeated "a" keeps its slot in names but adds no entry to by_name, so there are three
    // names and two keys. The next new id is therefore 3, the length of names, and not 2.
    set_sprite_names(registry, {"a", "b", "a"});
    EXPECT_EQ(registry.names, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(registry.by_name.size(), 2u);
    EXPECT_EQ(sprite_index_of(registry, "a"), 0);
    EXPECT_EQ(sprite_index_of(registry, "b"), 1);
    EXPECT_EQ(sprite_index_of(registry, "c"), -1);
    // Unlike sprite_index_of, which answers -1 for an unknown name, sprite_id registers it at the
    // end and returns the new id.
    EXPECT_EQ(sprite_id(registry, "b"), 1);
    EXPECT_EQ(sprite_id(registry, "c"), 3);
    EXPECT_EQ(registry.names.back(), "c");
    EXPECT_TRUE(registry.definitions.empty());
}

TEST(SpriteRegistry, LookupsRefuseIdsOutOfRange)
{
    SpriteRegistry registry;
    merge_sprite_definitions(registry, {named_sprite("a"), named_sprite("b")});
    ASSERT_NE(sprite_at(registry, 1), nullptr);
    EXPECT_EQ(sprite_at(registry, 1)->name, "b");
    EXPECT_EQ(sprite_at(registry, -1), nullptr);
    // Two definitions make 2 the first id past the end.
    EXPECT_EQ(sprite_at(registry, 2), nullptr);
    ASSERT_NE(find_sprite(registry, "a"), nullptr);
    EXPECT_EQ(find_sprite(registry, "a")->name, "a");
    EXPECT_EQ(find_sprite(registry, "z"), nullptr);
    // A name that only has an id, without a definition there, finds nothing.
    sprite_id(registry, "late");
    EXPECT_EQ(find_sprite(registry, "late"), nullptr);
}

// The second list lacks "a", so the old ids are dropped: "b" moves from 1 to 0, "c" takes 1 and
// "a" is no longer found. Ids held from before such a merge do not carry over.
TEST(SpriteRegistry, AMergeMissingARegisteredNameRebuildsInListOrder)
{
    SpriteRegistry registry;
    merge_sprite_definitions(registry, {named_sprite("a"), named_sprite("b")});
    merge_sprite_definitions(registry, {named_sprite("b"), named_sprite("c")});
    EXPECT_EQ(registry.names, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(definition_names(registry), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(sprite_index_of(registry, "b"), 0);
    EXPECT_EQ(sprite_index_of(registry, "c"), 1);
    EXPECT_EQ(sprite_index_of(registry, "a"), -1);
}

// The list holds both "a" and "b", so they stay at 0 and 1 whatever their place in it. "c" stands
// before "b" in the list but is new, so it goes to the end as 2.
TEST(SpriteRegistry, AMergeHoldingEveryRegisteredNameKeepsIds)
{
    SpriteRegistry registry;
    merge_sprite_definitions(registry, {named_sprite("a"), named_sprite("b")});
    merge_sprite_definitions(registry, {named_sprite("a", "new_a.png"), named_sprite("c"),
                                        named_sprite("b", "b1.png"), named_sprite("b", "b2.png")});
    EXPECT_EQ(registry.names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(definition_names(registry), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(sprite_index_of(registry, "a"), 0);
    EXPECT_EQ(sprite_index_of(registry, "b"), 1);
    EXPECT_EQ(sprite_index_of(registry, "c"), 2);
    EXPECT_EQ(registry.definitions[0].image, "new_a.png");
    // The later of two definitions of one name wins its kept id.
    EXPECT_EQ(registry.definitions[1].image, "b2.png");
}

// Both entries stay in the lists here and the name finds the first, 1.png. When ids are kept, it
// is the later definition that counts instead.
TEST(SpriteRegistry, RepeatedNamesInARebuildKeepTheFirstPosition)
{
    SpriteRegistry registry;
    merge_sprite_definitions(registry, {named_sprite("a", "1.png"), named_sprite("a", "2.png")});
    EXPECT_EQ(registry.names, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(sprite_index_of(registry, "a"), 0);
    EXPECT_EQ(find_sprite(registry, "a")->image, "1.png");
}

} // namespace
