/*
 * Checks how the image line of a sprite manifest becomes a path. Each test builds a temporary
 * folder with a manifest in its mod subfolder, then calls resolve_sprite_image, which returns
 * success and fills either the path or the error text. The refusal tests compare whole messages,
 * so the wording is part of what they pin down.
 */
#include "brindle/sprites/sprite_image_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace {

// The image file is never created here, so resolving has to succeed without the picture being
// there.
TEST(SpriteImagePath, ResolvesAgainstTheManifestFolder)
{
    qt_test::TempDir dir;
    const std::filesystem::path manifest = dir / "mod" / "walk.sprite";
    qt_test::write_file(manifest, "image = art/walk.png\n");
    std::filesystem::path image;
    std::string error;
    ASSERT_TRUE(resolve_sprite_image(manifest, "art/walk.png", image, error)) << error;
    EXPECT_EQ(image, dir / "mod" / "art/walk.png");
}

TEST(SpriteImagePath, RefusesAbsoluteClimbingAndLinkedPaths)
{
    qt_test::TempDir dir;
    const std::filesystem::path manifest = dir / "mod" / "walk.sprite";
    qt_test::write_file(manifest, "");
    qt_test::write_file(dir / "outside" / "secret.png", "x");
    // One link stands for a folder in the middle of a path and one for the file itself. Both
    // targets exist outside mod, so neither refusal can come from a missing file.
    std::filesystem::create_directory_symlink(dir / "outside", dir / "mod" / "art");
    std::filesystem::create_symlink(dir / "outside" / "secret.png", dir / "mod" / "pic.png");

    struct Case {
        const char* image;
        std::string error;
    };
    const Case cases[] = {
        {"", "image not specified"},
        {"/tmp/x.png", "image path must be relative to the manifest: /tmp/x.png"},
        {"../outside/secret.png",
         "image path must not climb out of the manifest folder with \"..\": ../outside/secret.png"},
        {"art/secret.png", "image path leads outside the manifest folder through a link: art/secret.png"},
        {"pic.png", "image path leads outside the manifest folder through a link: pic.png"},
    };
    for (const Case& c : cases) {
        // A marker value, so that a refusal which still wrote to the output path would show.
        std::filesystem::path image = "untouched";
        std::string error;
        EXPECT_FALSE(resolve_sprite_image(manifest, c.image, image, error)) << c.image;
        EXPECT_EQ(error, c.error) << c.image;
        EXPECT_EQ(image, "untouched");
    }
    // The explicit length 7 keeps the bytes after the NUL; built from the literal alone, the
    // string would end at "a".
    EXPECT_EQ(sprite_image_text_error(std::string("a\0b.png", 7)), "image path holds a NUL byte");
}

TEST(SpriteImagePath, RefusalsQuoteAtMostEightyBytesOfTheImage)
{
    qt_test::TempDir dir;
    const std::filesystem::path manifest = dir / "mod" / "walk.sprite";
    qt_test::write_file(manifest, "");
    const std::string tail(1000, 'x');
    struct Case {
        std::string image;
        std::string error;
    };
    // The 80 bytes count the prefix: "/" leaves room for 79 of the 1000 x's, "../" for 77. The
    // dots come on top of the 80.
    const Case cases[] = {
        {"/" + tail, "image path must be relative to the manifest: /" + std::string(79, 'x') + "..."},
        {"../" + tail, "image path must not climb out of the manifest folder with \"..\": ../" +
                           std::string(77, 'x') + "..."},
    };
    for (const Case& c : cases) {
        std::filesystem::path image;
        std::string error;
        EXPECT_FALSE(resolve_sprite_image(manifest, c.image, image, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
