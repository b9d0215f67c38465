/*
 * Builds a small game disc in a folder for the texture extraction tests and runs the extractor on
 * it with its output captured. Assets are added one at a time, either to a container held in
 * memory or as loose files, and the asset list and the stored bytes grow together. Opening the
 * disc writes the container out, so it has to come after the last contained asset and before the
 * first run.
 */
#include "extract/textures/texture_family_disc.h"

#include <gtest/gtest.h>

#include "extract/families.h"
#include "extract/textures/texture_set_builder.h"
#include "setup/game_source.h"

namespace texfamily_test {

namespace {

using texset_test::FixtureSet;
using texset_test::FixtureTexture;

FixtureTexture family_texture(std::uint32_t code, int width, int height, std::uint32_t levels,
                              std::vector<std::uint8_t> data)
{
    FixtureTexture texture;
    texture.format = texset_test::format_word(code, levels);
    texture.size = texset_test::size_word(width, height);
    texture.data = std::move(data);
    return texture;
}

// All indices are 0, so each texel takes the first colour whatever the second one is.
std::vector<std::uint8_t> family_dxt1_block(std::uint32_t colour)
{
    std::vector<std::uint8_t> block;
    texset_test::append_u16(block, colour);
    texset_test::append_u16(block, 0);
    texset_test::append_u32(block, 0);
    return block;
}

} // namespace

std::string bytes_text(const std::vector<std::uint8_t>& bytes)
{
    // Built from a range and not from a pointer, so zero bytes stay in the text.
    return std::string(bytes.begin(), bytes.end());
}

void FamilyDisc::contained(std::uint32_t kind, const std::vector<std::uint8_t>& bytes,
                           std::vector<std::int32_t> values)
{
    AssetRecord record;
    record.kind = kind;
    record.binlink = 0;
    // Taken before the bytes are added, so it is where this asset begins. An empty asset gets the
    // same offset as the one after it.
    record.offset = std::uint32_t(container.size());
    record.size = std::uint32_t(bytes.size());
    record.values = std::move(values);
    container.insert(container.end(), bytes.begin(), bytes.end());
    // Added along with the asset record, so one index serves both lists.
    stored.push_back(bytes);
    disc.assets.push_back(record);
}

void FamilyDisc::loose(std::uint32_t kind, const std::string& catalogue_path, const std::string& file,
                       const std::vector<std::uint8_t>& bytes)
{
    // The file is written at once, under a name given apart from the catalogue path, so a test can
    // let the two differ.
    qt_test::write_file(dir / "game" / file, bytes_text(bytes));
    AssetRecord record;
    record.kind = kind;
    record.path = catalogue_path;
    record.size = std::uint32_t(bytes.size());
    stored.push_back(bytes);
    disc.assets.push_back(record);
}

void FamilyDisc::open()
{
    qt_test::write_file(dir / "game/Media/binlink/tex.bin", bytes_text(container));
    // Contained assets refer to link 0, which gets its name only here.
    disc.binlinks[0] = "tex";
    SourceFailure failure = SourceFailure::none;
    std::string error;
    // A failure here marks the test as failed but doesn't stop it.
    EXPECT_TRUE(open_game_source(disc.source, (dir / "game").string(), failure, error)) << error;
    out_dir = (dir / "data").string();
}

std::vector<std::uint8_t> texture_set_a()
{
    FixtureSet set;
    set.palette_table = false;
    set.textures.push_back(family_texture(texset_test::kCodeDxt1, 4, 4, 3, family_dxt1_block(0xF800)));
    std::vector<std::uint8_t> translucent;
    for (int block = 0; block < 2; ++block) {
        // Both alpha ends are 128 and all indices 0, so the two green blocks are half transparent.
        translucent.insert(translucent.end(), {128, 128, 0, 0, 0, 0, 0, 0});
        const std::vector<std::uint8_t> colour = family_dxt1_block(0x07E0);
        translucent.insert(translucent.end(), colour.begin(), colour.end());
    }
    set.textures.push_back(family_texture(texset_test::kCodeDxt5, 8, 4, 0, translucent));
    return texset_test::build_texture_set(set);
}

std::vector<std::uint8_t> texture_set_b()
{
    FixtureSet set;
    FixtureTexture texture = family_texture(texset_test::kCodeP8, 2, 2, 1, {0, 1, 1, 0});
    texture.palette = {0x80FF0000, 0xFF0000FF};
    set.textures.push_back(texture);
    return texset_test::build_texture_set(set);
}

std::vector<std::uint8_t> texture_set_unread_format()
{
    FixtureSet set;
    set.textures.push_back(family_texture(0x12, 4, 4, 0, std::vector<std::uint8_t>(64)));
    return texset_test::build_texture_set(set);
}

std::vector<std::uint8_t> texture_set_of_dots(int count)
{
    FixtureSet set;
    for (int i = 0; i < count; ++i) {
        set.textures.push_back(
            family_texture(texset_test::kCodeDxt1, 1, 1, 0, family_dxt1_block(0x8000 | std::uint32_t(i))));
    }
    return texset_test::build_texture_set(set);
}

void fill_family_disc(FamilyDisc& f)
{
    // The order fixes the asset numbers that the tests name. Asset 1 is no texture set, asset 3 is
    // empty and asset 4 has a format that isn't read, which leaves 0, 2 and 5 as good sets.
    f.contained(3, texture_set_a(), {10, 2});
    f.contained(1, std::vector<std::uint8_t>(16, 1), {1, 2, 3});
    f.loose(3, "d:\\media\\tex\\b.tex", "media/tex/b.tex", texture_set_b());
    f.contained(3, {}, {4, 1});
    f.contained(3, texture_set_unread_format(), {5, 1});
    f.contained(3, texture_set_b(), {6, 1, 0});
    f.open();
}

FamilyRun run_textures(FamilyDisc& f, ExtractContext& context, FamilyManifest& manifest)
{
    FamilyRun run;
    // GoogleTest allows one capture of each stream at a time, so both must be fetched before the
    // next run starts.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.result = extract::extract_textures(f.disc, context, manifest);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

} // namespace texfamily_test
