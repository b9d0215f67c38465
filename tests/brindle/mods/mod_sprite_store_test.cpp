/*
 * Checks how manifests and images in the mods' graphics folders become the video state's sprite
 * definitions, and how the registry gathers plain names from the same folders. A typical test lays
 * out mods under a temporary folder, calls build, which also catches the printed lines, and reads
 * the result through sprites, names or sprite. Files and links must be in place before the build,
 * and the order of the add_mod calls is the order of the mods list. Where the outcome depends on
 * the file system or on path rules, find and a Python model supply the expected values.
 */
#include "brindle/mods/mod_sprite_store.h"

#include <gtest/gtest.h>

#include <set>

#include "brindle/core/brindle_context.h"
#include "brindle/mods/mod_test_files.h"
#include "brindle/mods/mods_state.h"
#include "brindle/sprites/sprite_definition.h"
#include "brindle/video/video_state.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The store goes through a video state without a window or renderer: the sprite set is
// there, no texture is loaded.
class ModSpriteStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        context_.video_state = std::make_unique<VideoState>();
        mods_state_create(context_, (dir_ / "mods").string());
    }

    fs::path mod_folder(const std::string& folder) const { return dir_ / "mods" / folder; }

    // Puts the mod straight into the state's list, with only its id and folder set and no manifest
    // read. It needs a live mods state, and a mod added earlier takes precedence over a later one
    // with the same sprite name.
    void add_mod(const std::string& id, const std::string& folder)
    {
        ModInfo mod;
        mod.id = id;
        mod.folder_path = mod_folder(folder).string();
        fs::create_directories(mod_folder(folder));
        mods_state(context_)->mods.push_back(mod);
    }

    void add_file(const std::string& folder, const std::string& rel, const std::string& text = "")
    {
        qt_test::write_file(mod_folder(folder) / rel, text);
    }

    // The store's hand-over, and what it printed.
    std::string build()
    {
        // GoogleTest allows one stdout capture at a time, so a test must not have its own open
        // when it calls build.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(build_mod_sprite_store(context_));
        return testing::internal::GetCapturedStdout();
    }

    // Reads through video_state, so it, names and sprite can't be used once a test has reset that
    // pointer.
    const std::vector<SpriteDefinition>& sprites() const { return context_.video_state->sprites.definitions; }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const SpriteDefinition& sprite : sprites())
            out.push_back(sprite.name);
        return out;
    }

    // The pointer leads into the definitions list and is good only until the next build replaces
    // that list. An unknown name gives null.
    const SpriteDefinition* sprite(const std::string& name) const
    {
        for (const SpriteDefinition& s : sprites()) {
            if (s.name == name)
                return &s;
        }
        return nullptr;
    }

    qt_test::TempDir dir_;
    BrindleContext context_;
};

TEST_F(ModSpriteStore, WithoutAStateNothingHappens)
{
    // The sprite loaded beforehand would vanish if a build without a mods state still handed over
    // an empty list. Both the definitions and the names are checked, since the store fills the one
    // and the registry the other.
    context_.load_sprites({sprite_from_image("keep", "k.png")});
    mods_state_free(context_);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(build_mod_sprite_store(context_));
    EXPECT_FALSE(build_mod_sprite_registry(context_));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(names(), std::vector<std::string>{"keep"});
    EXPECT_EQ(context_.video_state->sprites.names, std::vector<std::string>{"keep"});
}

TEST_F(ModSpriteStore, NoModsHandOverAnEmptyList)
{
    // The old sprite shows that the hand-over replaces the list: zero entries must clear it, not
    // leave it as it was.
    context_.load_sprites({sprite_from_image("old", "o.png")});
    EXPECT_EQ(build(), "[mods] Sprite store built with 0 entries\n");
    EXPECT_TRUE(sprites().empty());
}

TEST_F(ModSpriteStore, WithoutVideoTheStoreLineStillPrints)
{
    // With no video state there is nowhere to hand the sprites over to, yet the store is still
    // built and counted. Only the printed line can be checked here.
    context_.video_state.reset();
    add_mod("core", "core");
    add_file("core", "graphics/a.png");
    EXPECT_EQ(build(), "[mods] Sprite store built with 1 entries\n");
}

TEST_F(ModSpriteStore, ImagesKeepTheirCaseAndHandOverInByteOrder)
{
    // Nine files give six entries. readme.txt has no image suffix, .png is a bare name without a
    // suffix, and other/ lies outside graphics. The suffix counts in any case, as icon.PNG shows,
    // while the stem keeps its own, so Icon and icon are two sprites. Subfolders such as ui don't
    // enter the name.
    add_mod("core", "core");
    add_file("core", "graphics/ui/Icon.png");
    add_file("core", "graphics/icon.PNG");
    add_file("core", "graphics/b.webp");
    add_file("core", "graphics/B.tga");
    add_file("core", "graphics/a.jpeg");
    add_file("core", "graphics/a.b.gif");
    add_file("core", "graphics/readme.txt");
    add_file("core", "graphics/.png");
    add_file("core", "other/not_graphics.png");
    EXPECT_EQ(build(), "[mods] Sprite store built with 6 entries\n");
    // Byte order puts capitals before small letters, so core:B and core:Icon lead, and core:a
    // comes before core:a.b because it is a prefix of it.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"core:B", "core:Icon", "core:a", "core:a.b", "core:b", "core:icon"}));
    ASSERT_NE(sprite("core:Icon"), nullptr);
    // Comparing whole definitions also checks that a plain image gets the same default settings as
    // sprite_from_image.
    EXPECT_EQ(*sprite("core:Icon"),
              sprite_from_image("core:Icon", mod_folder("core").string() + "/graphics/ui/Icon.png"));
}

TEST_F(ModSpriteStore, OneStemTwiceInAModIsTheWalksFirstFile)
{
    add_mod("core", "core");
    // Both files shorten to core:star once folder and suffix are dropped. Which of them the walk
    // meets first depends on the file system, so the winner can't be written down here and is
    // taken from find.
    add_file("core", "graphics/a/star.png");
    add_file("core", "graphics/b/star.jpg");
    build();
    ASSERT_EQ(names(), std::vector<std::string>{"core:star"});
    // find lists the entries in the same order as the file system.
    const std::string found =
        mods_test::run_command("find " + mods_test::shell_quote(mod_folder("core").string() + "/graphics") +
                               " -xtype f -printf '%p\\n'");
    EXPECT_EQ(sprites()[0].image, mods_test::lines_of(found).at(0));
}

TEST_F(ModSpriteStore, ManifestsComeBeforeImages)
{
    // Four manifests and one image give four entries, because hero.png would also be core:hero and
    // that name is already taken. The manifest suffixes .sprite and .sprite.toml count in any
    // case.
    add_mod("core", "core");
    add_file("core", "graphics/units/hero.sprite", "image = hero.png\nfps = 12\nloop = true\n");
    add_file("core", "graphics/units/hero.png");
    add_file("core", "graphics/x.SPRITE", "name = shouty\nimage = ./x.png\n");
    add_file("core", "graphics/y.sprite.toml", "image = y.png\n");
    add_file("core", "graphics/z.Sprite.TOML", "name = other:z\nimage = z.png\n");
    EXPECT_EQ(build(), "[mods] Sprite store built with 4 entries\n");
    // A manifest without a name uses its file name less the last suffix, so y.sprite.toml becomes
    // core:y.sprite. A name without a colon gets the mod's id in front, as shouty does, and one
    // with a colon stays as written, as other:z does.
    EXPECT_EQ(names(), (std::vector<std::string>{"core:hero", "core:shouty", "core:y.sprite", "other:z"}));
    const SpriteDefinition& hero = *sprite("core:hero");
    EXPECT_EQ(hero.image, mod_folder("core").string() + "/graphics/hero.png");
    EXPECT_EQ(hero.fps, 12.0f);
    EXPECT_TRUE(hero.loop);
    // The leading "./" is gone from the stored path. No x.png exists in this test, so a manifest
    // is accepted without its image being on disk.
    EXPECT_EQ(sprite("core:shouty")->image, mod_folder("core").string() + "/graphics/x.png");
}

TEST_F(ModSpriteStore, RefusedManifestsPrintTheirReason)
{
    add_mod("core", "core");
    add_file("core", "graphics/noimage.sprite", "name = n\n");
    add_file("core", "graphics/noimage.png");
    add_file("core", "graphics/climb.sprite", "image = ../shared/x.png\n");
    add_file("core", "graphics/abs.sprite", "image = /opt/art/x.png\n");
    const std::string printed = build();
    const std::string g = mod_folder("core").string() + "/graphics/";
    const std::vector<std::string> printed_lines = mods_test::lines_of(printed);
    // The walk may meet the three manifests in any order, so the lines are compared as a set. The
    // summary counts one entry, the plain image, as refused manifests add none.
    const std::set<std::string> lines(printed_lines.begin(), printed_lines.end());
    EXPECT_EQ(lines,
              (std::set<std::string>{
                  "[mods] Sprite manifest parse failed: " + g + "noimage.sprite (image not specified)",
                  "[mods] Sprite manifest parse failed: " + g +
                      "climb.sprite (image path must not climb out of the manifest folder with \"..\": "
                      "../shared/x.png)",
                  "[mods] Sprite manifest parse failed: " + g +
                      "abs.sprite (image path must be relative to the manifest: /opt/art/x.png)",
                  "[mods] Sprite store built with 1 entries",
              }));
    // The failed manifest leaves its name to the plain image.
    EXPECT_EQ(names(), std::vector<std::string>{"core:noimage"});
}

TEST_F(ModSpriteStore, AManifestMayClaimAnotherModsName)
{
    // Both list orders must give the same winner. That holds only if the manifests of all mods are
    // taken before the plain images of any mod; going mod by mod, base's logo.png would win
    // whenever base is listed first.
    for (const bool extra_first : {true, false}) {
        SCOPED_TRACE(extra_first);
        // Creating the state again empties the mods list for the second round. The files stay on
        // disk and are written again with the same content.
        mods_state_create(context_, (dir_ / "mods").string());
        if (extra_first)
            add_mod("extra", "extra");
        add_mod("base", "base");
        if (!extra_first)
            add_mod("extra", "extra");
        add_file("extra", "graphics/logo.sprite", "name = base:logo\nimage = mine.png\n");
        add_file("base", "graphics/logo.png");
        build();
        EXPECT_EQ(names(), std::vector<std::string>{"base:logo"});
        EXPECT_EQ(sprite("base:logo")->image, mod_folder("extra").string() + "/graphics/mine.png");
    }
}

TEST_F(ModSpriteStore, TheEarlierModWins)
{
    add_mod("one", "one");
    add_mod("two", "two");
    // Both entries are manifests here, so kind can't decide and the position in the mods list
    // does.
    add_file("one", "graphics/s.sprite", "name = shared:s\nimage = one.png\n");
    add_file("two", "graphics/s.sprite", "name = shared:s\nimage = two.png\n");
    build();
    EXPECT_EQ(sprite("shared:s")->image, mod_folder("one").string() + "/graphics/one.png");
}

TEST_F(ModSpriteStore, LinksLeadingOutOfTheModAreRefused)
{
    add_mod("core", "core");
    qt_test::write_file(dir_ / "outside" / "secret.png", "");
    add_file("core", "shared/inside.png");
    add_file("core", "graphics/plain.png");
    fs::create_symlink(dir_ / "outside" / "secret.png", mod_folder("core") / "graphics" / "out.png");
    // This link leaves the graphics folder but stays inside the mod, so it is accepted, and the
    // sprite is named after the link (core:in), not after its target.
    fs::create_symlink(mod_folder("core") / "shared" / "inside.png",
                       mod_folder("core") / "graphics" / "in.png");
    // Neither the linked folder nor the dangling link below may add an entry: a walk into outdir
    // would bring in core:secret.
    fs::create_symlink(dir_ / "outside", mod_folder("core") / "graphics" / "outdir");
    fs::create_symlink(dir_ / "nowhere.png", mod_folder("core") / "graphics" / "broken.png");
    // A manifest whose image goes through a folder link out of the mod.
    add_file("core", "graphics/through.sprite", "image = outdir/secret.png\n");
    const std::string printed = build();
    EXPECT_EQ(names(), (std::vector<std::string>{"core:in", "core:plain"}));
    // The path outdir/secret.png is relative and has no "..", so checks on its text alone let it
    // pass. The refusal has to come from following the link.
    EXPECT_NE(
        printed.find("through.sprite (image path leads outside the graphics folder: outdir/secret.png)"),
        std::string::npos)
        << printed;
}

TEST_F(ModSpriteStore, AGraphicsFolderLinkedOutOfTheModIsNotWalked)
{
    add_mod("core", "core");
    qt_test::write_file(dir_ / "outside" / "secret.png", "");
    // Here graphics itself is the link. Checking only the files found inside it against the linked
    // folder would let secret.png through.
    fs::create_symlink(dir_ / "outside", mod_folder("core") / "graphics");
    build();
    EXPECT_TRUE(sprites().empty());
}

TEST_F(ModSpriteStore, TheRegistryCountsRepeats)
{
    add_mod("core", "core");
    // The registry takes files of any kind by their stem and keeps repeats: a.png and a.sprite
    // both give core:a, and readme.txt counts too, which makes three entries.
    add_file("core", "graphics/a.png");
    add_file("core", "graphics/a.sprite", "image = a.png\n");
    add_file("core", "graphics/readme.txt");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(build_mod_sprite_registry(context_));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[mods] Sprite registry built with 3 entries\n");
    EXPECT_TRUE(mods_state(context_)->sprite_registry_built);
    std::vector<std::string> got = context_.video_state->sprites.names;
    // Sorted because the registry's order is that of the walk, which differs between file systems.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"core:a", "core:a", "core:readme"}));
}

// The walk's files are find's -xtype f files (no links here lead out of the mod), and
// the registry's stems are pathlib's.
TEST_F(ModSpriteStore, TheWalkMatchesFindAndStemsMatchPathlib)
{
    add_mod("m", "m");
    const std::vector<std::string> files = {"a.png",
                                            "b.tar.gz",
                                            "c",
                                            ".hidden",
                                            "..png",
                                            "d.PNG",
                                            "e f.jpg",
                                            "sub/g.sprite.toml",
                                            "sub/deep/h.bmp",
                                            "sub/deep/deeper/i.gif",
                                            "x/.y.z",
                                            "x/ü.webp"};
    for (const std::string& f : files)
        add_file("m", "graphics/" + f);
    fs::create_directories(mod_folder("m") / "graphics" / "empty");
    fs::create_symlink(mod_folder("m") / "graphics" / "a.png", mod_folder("m") / "graphics" / "link.png");
    fs::create_symlink(mod_folder("m") / "graphics" / "sub", mod_folder("m") / "graphics" / "sublink");
    fs::create_symlink(mod_folder("m") / "gone", mod_folder("m") / "graphics" / "dangling");
    // A folder behind a link named like an image: the suffix alone must not make it a sprite.
    fs::create_symlink(mod_folder("m") / "graphics" / "empty", mod_folder("m") / "graphics" / "dirlink.png");

    testing::internal::CaptureStdout();
    build_mod_sprite_registry(context_);
    testing::internal::GetCapturedStdout();
    std::multiset<std::string> got(context_.video_state->sprites.names.begin(),
                                   context_.video_state->sprites.names.end());

    const std::string found =
        mods_test::run_command("find " + mods_test::shell_quote(mod_folder("m").string() + "/graphics") +
                               " -xtype f -printf '%f\\n'");
    const std::vector<std::string> found_names = mods_test::lines_of(found);
    // The extra one is link.png. -xtype looks at a link's target, so the links to folders and the
    // dangling one don't count, and find doesn't descend into sublink.
    EXPECT_EQ(found_names.size(), files.size() + 1);
    qt_test::write_file(dir_ / "names.txt", found);
    const std::vector<std::string> stems =
        mods_test::lines_of(mods_test::run_model("pathlib", dir_ / "names.txt"));
    ASSERT_EQ(stems.size(), found_names.size());
    // A multiset, because the registry keeps repeats and a plain set would hide a wrong count.
    std::multiset<std::string> want;
    for (const std::string& line : stems) {
        // Each model line holds stem, tab, suffix: b.tar.gz comes back as b.tar and .gz, giving
        // m:b.tar. Names with an empty stem are left out of what is expected.
        const std::string stem = line.substr(0, line.find('\t'));
        if (!stem.empty())
            want.insert("m:" + stem);
    }
    EXPECT_EQ(got, want);

    // The image store takes the suffixes pathlib gives, in small letters.
    testing::internal::CaptureStdout();
    build_mod_sprite_store(context_);
    testing::internal::GetCapturedStdout();
    // A set is enough here, since the store holds one entry per name.
    std::set<std::string> images;
    const std::set<std::string> kinds = {".png", ".jpg", ".jpeg", ".bmp", ".gif", ".webp", ".tga"};
    for (const std::string& line : stems) {
        std::string suffix = line.substr(line.find('\t') + 1);
        // tolower is defined only for EOF and unsigned char values, so a byte above 127 needs the
        // cast where char is signed.
        for (char& c : suffix)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (kinds.contains(suffix))
            images.insert("m:" + line.substr(0, line.find('\t')));
    }
    const std::vector<std::string> store = names();
    EXPECT_EQ(std::set<std::string>(store.begin(), store.end()), images);
}

} // namespace
