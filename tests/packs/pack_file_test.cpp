/*
 * Checks the pack format from both ends: write_pack_file produces a pack, then pack_file_open maps
 * it and the tables, lookups and entry reader are compared with what went in. SamplePack builds a
 * small known pack in its own temporary folder, so the tests share no state. The failure tests
 * take its bytes, patch or cut them, write them to a second file and expect an exact message. The
 * patch offsets are written out by hand from a 64-byte header, 48 bytes per entry and 32 per
 * source, so a change of layout has to be carried into them.
 */
#include "packs/pack_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "packs/pack_test_bytes.h"
#include "packs/pack_writer.h"
#include "support/test_support.h"

namespace {

// A pack with two sources and three entries, written through the writer.
struct SamplePack {
    // Has to stay the first member: path and data are initialised from it, and members are
    // initialised in the order they are declared.
    qt_test::TempDir dir;
    std::string path = (dir / "packs/stage03.pack").string();
    std::string data = (dir / "data").string();
    std::string bytes;

    // The resulting layout: header at 0, three entries at 64, two sources at 208, 31 bytes of
    // names at 272, then data on 16-byte boundaries at 304, 320 and 336, with the file ending at
    // 368.
    SamplePack()
    {
        qt_test::write_file(dir / "data/tables/a.sexp", "(a 1)");
        qt_test::write_file(dir / "data/tex/b.png", "PNG!");
        PackBuilder builder;
        // Listed against the sorted order, so the sorted table that RoundTripsEveryTable expects
        // cannot come from the order given here.
        builder.sources = {"tex/b.png", "tables/a.sexp"};
        builder.add_entry(pack_kind_sexp, kPackNoId, "tables/a.sexp", bytes_of("(a 1)"));
        PackBuilderEntry& texture =
            builder.add_entry(pack_kind_texture, kPackNoId, "tex/b", bytes_of("12345678"));
        // Filled in through the reference before the next add_entry call, so nothing depends on
        // the reference outliving a change to the builder's entries.
        std::uint32_t words[] = {kPackTextureBc1, 4, 4, 1, 0};
        std::memcpy(texture.record.kind_words, words, sizeof words);
        // One byte more than a multiple of 16, so the padding after it shows: 17 bytes take up 32.
        builder.add_entry(pack_kind_model_set, 7, "", bytes_of(std::string(17, 'm')));
        std::uint64_t size = 0;
        std::string error;
        // A constructor cannot use the ASSERT macros, because they return from the function; a
        // failed write is reported here and the test goes on.
        EXPECT_TRUE(write_pack_file(builder, path, data, 0x1122334455667788ull, size, error)) << error;
        bytes = qt_test::read_file(path);
        EXPECT_EQ(size, bytes.size());
    }
};

} // namespace

TEST(PackFile, RoundTripsEveryTable)
{
    SamplePack sample;
    PackFile pack;
    std::string error;
    ASSERT_TRUE(pack_file_open(sample.path, pack, error)) << error;
    EXPECT_EQ(pack.name, "stage03");
    EXPECT_EQ(pack.path, sample.path);

    const PackHeader& header = *pack.header;
    EXPECT_EQ(std::memcmp(header.magic, "GSPK", 4), 0);
    EXPECT_EQ(header.version, 8u);
    EXPECT_EQ(header.entry_count, 3u);
    EXPECT_EQ(header.source_count, 2u);
    EXPECT_EQ(header.entry_table_offset, 64u);
    // Three entries of 48 bytes put the sources at 208, and two sources of 32 bytes put the names
    // at 272.
    EXPECT_EQ(header.source_table_offset, 64u + 3 * 48);
    EXPECT_EQ(header.name_blob_offset, 64u + 3 * 48 + 2 * 32);
    EXPECT_EQ(header.file_size, sample.bytes.size());
    EXPECT_EQ(header.plan_hash, 0x1122334455667788ull);

    // Sources sorted by name, names stored once in order of first use.
    EXPECT_STREQ(pack_file_name_at(pack, pack.sources[0].name_offset), "tables/a.sexp");
    EXPECT_STREQ(pack_file_name_at(pack, pack.sources[1].name_offset), "tex/b.png");
    // The sizes are those of the files below the data folder, "(a 1)" and "PNG!", not of the
    // entries packed from them.
    EXPECT_EQ(pack.sources[0].size, 5u);
    EXPECT_EQ(pack.sources[1].size, 4u);
    EXPECT_EQ(pack.sources[0].reserved, 0u);
    EXPECT_EQ(pack.entries[0].name_offset, pack.sources[0].name_offset);
    // An entry without a name points at offset 0, where the blob holds a lone NUL, so its name
    // reads as an empty string.
    EXPECT_EQ(pack.entries[2].name_offset, 0u);
    const std::string blob(pack.name_blob, header.name_blob_size);
    // The length is given because the blob contains NULs. The names start at 1, 15 and 25: 1 + 14
    // = 15, 15 + 10 = 25, and 25 + 6 = 31 ends the blob.
    EXPECT_EQ(blob, std::string("\0tables/a.sexp\0tex/b.png\0tex/b\0", 31));

    const PackEntryRecord* text = pack_file_find_by_name(pack, pack_kind_sexp, "tables/a.sexp");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->kind_words[0], 1u);
    EXPECT_EQ(text->data_offset % 16, 0u);
    // Entry data has no terminating NUL, so data_size must bound the string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pack_file_entry_data(pack, *text)), text->data_size),
              "(a 1)");

    const PackEntryRecord* texture = pack_file_find_by_name(pack, pack_kind_texture, "tex/b");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->kind_words[0], kPackTextureBc1);
    EXPECT_EQ(texture->kind_words[1], 4u);
    EXPECT_EQ(texture->kind_words[3], 1u);
    // The text's 5 bytes are padded to 16 before the next entry starts.
    EXPECT_EQ(texture->data_offset, text->data_offset + 16);

    const PackEntryRecord* model = pack_file_find_by_id(pack, pack_kind_model_set, 7);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->data_size, 17u);
    EXPECT_EQ(header.file_size, model->data_offset + 32);
    // The reader covers data_size bytes, 17 here, and not the padding behind them.
    PackEntryReader reader = pack_entry_reader(pack, *model);
    EXPECT_EQ(reader.remaining(), 17u);
    EXPECT_EQ(reader.read_u8(), 'm');
}

TEST(PackFile, Lookups)
{
    SamplePack sample;
    PackFile pack;
    std::string error;
    ASSERT_TRUE(pack_file_open(sample.path, pack, error));
    EXPECT_EQ(pack_file_find_by_id(pack, pack_kind_model_set, 8), nullptr);
    // The id exists, but under another kind; a lookup needs both to match.
    EXPECT_EQ(pack_file_find_by_id(pack, pack_kind_motion_set, 7), nullptr);
    // Names match only as a whole: neither a longer name nor a prefix of a stored one finds the
    // entry.
    EXPECT_EQ(pack_file_find_by_name(pack, pack_kind_sexp, "tables/a.sexp2"), nullptr);
    EXPECT_EQ(pack_file_find_by_name(pack, pack_kind_sexp, "tables/a"), nullptr);
    EXPECT_EQ(pack_file_find_by_name(pack, pack_kind_texture, "tables/a.sexp"), nullptr);
    // An empty name is an ordinary key and finds the entry stored without one.
    EXPECT_EQ(pack_file_find_by_name(pack, pack_kind_model_set, ""), &pack.entries[2]);
    // The first offset past the blob already gives an empty string, as does the largest 32-bit
    // value, so a bad offset is not read.
    EXPECT_STREQ(pack_file_name_at(pack, static_cast<std::uint32_t>(pack.header->name_blob_size)), "");
    EXPECT_STREQ(pack_file_name_at(pack, 0xffffffffu), "");
    EXPECT_STREQ(pack_file_name_at(pack, 1), "tables/a.sexp");
}

TEST(PackFile, FirstMatchWins)
{
    qt_test::TempDir dir;
    PackBuilder builder;
    builder.add_entry(pack_kind_texture, kPackNoId, "t", bytes_of("a"));
    builder.add_entry(pack_kind_texture, kPackNoId, "t", bytes_of("b"));
    builder.add_entry(pack_kind_collision_grid, 3, "", bytes_of("c"));
    builder.add_entry(pack_kind_collision_grid, 3, "", bytes_of("d"));
    std::uint64_t size = 0;
    std::string error;
    const std::string path = (dir / "p.pack").string();
    ASSERT_TRUE(write_pack_file(builder, path, dir.path().string(), 0, size, error));
    PackFile pack;
    ASSERT_TRUE(pack_file_open(path, pack, error));
    // Duplicate keys are allowed in a pack; the lookup gives the entry that comes first in the
    // table, which is the one added first.
    EXPECT_EQ(pack_file_find_by_name(pack, pack_kind_texture, "t"), &pack.entries[0]);
    EXPECT_EQ(pack_file_find_by_id(pack, pack_kind_collision_grid, 3), &pack.entries[2]);
    EXPECT_EQ(pack.entries[0].name_offset, pack.entries[1].name_offset);
}

TEST(PackFile, EmptyPackOpens)
{
    qt_test::TempDir dir;
    std::uint64_t size = 0;
    std::string error;
    const std::string path = (dir / "x.y.pack").string();
    ASSERT_TRUE(write_pack_file(PackBuilder{}, path, dir.path().string(), 0, size, error));
    // The 64-byte header and the single NUL of the name blob make 65 bytes, padded to 80.
    EXPECT_EQ(size, 80u);
    PackFile pack;
    ASSERT_TRUE(pack_file_open(path, pack, error));
    // Only the last extension is dropped, so a dot inside the name survives.
    EXPECT_EQ(pack.name, "x.y");
    EXPECT_EQ(pack_file_find_by_id(pack, pack_kind_manifest, -1), nullptr);
    EXPECT_EQ(pack_file_find_by_name(pack, pack_kind_sexp, ""), nullptr);
}

TEST(PackFile, MissingFileUnmapsFirst)
{
    SamplePack sample;
    PackFile pack;
    std::string error;
    ASSERT_TRUE(pack_file_open(sample.path, pack, error));
    const std::string missing = (sample.dir / "none.pack").string();
    EXPECT_FALSE(pack_file_open(missing, pack, error));
    EXPECT_EQ(error, "no pack " + missing);
    // A failed open does not leave the earlier pack in place: the object ends up closed, with a
    // count of 0.
    EXPECT_FALSE(pack.is_open());
    EXPECT_EQ(pack.entry_count(), 0u);
}

TEST(PackFile, MovesKeepTheMapping)
{
    SamplePack sample;
    PackFile pack;
    std::string error;
    ASSERT_TRUE(pack_file_open(sample.path, pack, error));
    PackFile moved = std::move(pack);
    // A move hands the mapping over and leaves the source closed, so just one object owns it.
    EXPECT_FALSE(pack.is_open());
    ASSERT_TRUE(moved.is_open());
    EXPECT_NE(pack_file_find_by_id(moved, pack_kind_model_set, 7), nullptr);
    pack_file_destroy(moved);
    EXPECT_FALSE(moved.is_open());
    EXPECT_TRUE(moved.path.empty());
}

namespace {

struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    const char* message; // prefix before the path
};

// Reported when the header, the tables or the name blob do not fit the file; broken_entry is for a
// sound frame with an entry whose data range does not fit.
constexpr const char* stale = "stale or broken pack ";
constexpr const char* broken_entry = "broken entry in ";

} // namespace

TEST(PackFile, DamagedPacksFailWithTheirMessage)
{
    SamplePack sample;
    const std::size_t entry0 = 64, entry2 = 64 + 2 * 48;
    const std::size_t blob_offset = 64 + 3 * 48 + 2 * 32;
    const std::uint64_t file_size = sample.bytes.size();
    // Header fields are patched at their byte offsets: version 4, counts 8 and 12, table offsets
    // 16 and 24, blob offset and size 32 and 40, file size 48. In an entry, the data offset is at
    // 32 and the size at 40. The wrapping cases catch bounds checks done by plain addition: an
    // entry table at ~0 - 8 plus 144 bytes comes out as 135, which looks in range.
    const std::vector<Damage> cases = {
        {"magic", [](std::string& b) { b[0] = 'X'; }, stale},
        {"version 7", [](std::string& b) { put_at<std::uint32_t>(b, 4, 7); }, stale},
        {"version 9", [](std::string& b) { put_at<std::uint32_t>(b, 4, 9); }, stale},
        {"file size +1", [&](std::string& b) { put_at<std::uint64_t>(b, 48, file_size + 1); }, stale},
        {"file size -1", [&](std::string& b) { put_at<std::uint64_t>(b, 48, file_size - 1); }, stale},
        {"entry count",
         [&](std::string& b) { put_at<std::uint32_t>(b, 8, static_cast<std::uint32_t>(file_size)); }, stale},
        {"entry count huge", [](std::string& b) { put_at<std::uint32_t>(b, 8, 0xffffffffu); }, stale},
        {"source count",
         [&](std::string& b) { put_at<std::uint32_t>(b, 12, static_cast<std::uint32_t>(file_size)); }, stale},
        {"entry table offset", [&](std::string& b) { put_at<std::uint64_t>(b, 16, file_size); }, stale},
        {"entry table offset wraps", [](std::string& b) { put_at<std::uint64_t>(b, 16, ~0ull - 8); }, stale},
        {"source table offset", [&](std::string& b) { put_at<std::uint64_t>(b, 24, file_size - 40); }, stale},
        {"source table offset wraps", [](std::string& b) { put_at<std::uint64_t>(b, 24, ~0ull); }, stale},
        {"name blob offset", [&](std::string& b) { put_at<std::uint64_t>(b, 32, file_size + 1); }, stale},
        {"name blob size 0", [](std::string& b) { put_at<std::uint64_t>(b, 40, 0); }, stale},
        {"name blob size past end",
         [&](std::string& b) { put_at<std::uint64_t>(b, 40, file_size - blob_offset + 1); }, stale},
        {"name blob without final NUL",
         [&](std::string& b) {
             std::uint64_t size = get_at<std::uint64_t>(b, 40);
             // The blob's last byte is at 272 + 31 - 1 = 302; without its NUL the last name would
             // run on into the bytes behind the blob.
             b[blob_offset + size - 1] = 'x';
         },
         stale},
        {"entry data offset", [&](std::string& b) { put_at<std::uint64_t>(b, entry2 + 32, file_size - 16); },
         broken_entry},
        {"entry data offset past end",
         [&](std::string& b) { put_at<std::uint64_t>(b, entry0 + 32, file_size + 1); }, broken_entry},
        {"entry data size", [&](std::string& b) { put_at<std::uint64_t>(b, entry2 + 40, 33); }, broken_entry},
        {"entry data size wraps", [&](std::string& b) { put_at<std::uint64_t>(b, entry0 + 40, ~0ull); },
         broken_entry},
        {"empty file", [](std::string& b) { b.clear(); }, "can't map "},
        {"63 bytes", [](std::string& b) { b.resize(63); }, stale},
    };
    for (const Damage& damage : cases) {
        std::string bytes = sample.bytes;
        damage.apply(bytes);
        const std::string path = (sample.dir / "damaged.pack").string();
        qt_test::write_file(path, bytes);
        // A fresh object for each case, so a closed pack afterwards is the result of this open
        // alone.
        PackFile pack;
        std::string error;
        EXPECT_FALSE(pack_file_open(path, pack, error)) << damage.what;
        EXPECT_EQ(error, damage.message + path) << damage.what;
        EXPECT_FALSE(pack.is_open()) << damage.what;
    }
}

TEST(PackFile, EdgeOffsetsAccepted)
{
    SamplePack sample;
    const std::size_t entry2 = 64 + 2 * 48;
    std::string bytes = sample.bytes;
    // An entry of no bytes may start exactly at the end of the file; offset plus size then equals
    // the file size, which is still in range.
    put_at<std::uint64_t>(bytes, entry2 + 32, bytes.size());
    put_at<std::uint64_t>(bytes, entry2 + 40, 0);
    const std::string path = (sample.dir / "edge.pack").string();
    qt_test::write_file(path, bytes);
    PackFile pack;
    std::string error;
    EXPECT_TRUE(pack_file_open(path, pack, error)) << error;
}

TEST(PackFile, TruncationAtEveryBoundaryIsRefused)
{
    SamplePack sample;
    PackFile pack;
    std::string error;
    ASSERT_TRUE(pack_file_open(sample.path, pack, error));
    // The header still states the full size in these cuts, so each one fails as stale, wherever it
    // falls, before an entry is judged.
    std::vector<std::uint64_t> cuts = {1,
                                       8,
                                       63,
                                       64,
                                       pack.header->source_table_offset,
                                       pack.header->name_blob_offset,
                                       pack.header->name_blob_offset + pack.header->name_blob_size};
    for (std::uint32_t i = 0; i < pack.entry_count(); ++i) {
        cuts.push_back(pack.entries[i].data_offset);
        cuts.push_back(pack.entries[i].data_offset + pack.entries[i].data_size);
    }
    cuts.push_back(sample.bytes.size() - 1);
    // The cut positions are copied out first, because the header and entries they come from belong
    // to the mapping.
    pack_file_unmap(pack);
    const std::string path = (sample.dir / "cut.pack").string();
    for (std::uint64_t cut : cuts) {
        qt_test::write_file(path, sample.bytes.substr(0, cut));
        EXPECT_FALSE(pack_file_open(path, pack, error)) << cut;
        EXPECT_EQ(error, stale + path) << cut;
    }
    // Appended bytes are refused the same way.
    qt_test::write_file(path, sample.bytes + std::string(16, '\0'));
    EXPECT_FALSE(pack_file_open(path, pack, error));
    EXPECT_EQ(error, stale + path);
}

TEST(PackFile, TruncationWithMatchingSizeFindsTheRegion)
{
    SamplePack sample;
    PackFile pack;
    std::string error;
    ASSERT_TRUE(pack_file_open(sample.path, pack, error));
    const std::uint64_t blob_end = pack.header->name_blob_offset + pack.header->name_blob_size;
    std::uint64_t data_end = 0;
    for (std::uint32_t i = 0; i < pack.entry_count(); ++i) {
        data_end = std::max(data_end, pack.entries[i].data_offset + pack.entries[i].data_size);
    }
    pack_file_unmap(pack);
    const std::string path = (sample.dir / "cut.pack").string();
    for (std::uint64_t cut = 64; cut < sample.bytes.size(); ++cut) {
        std::string bytes = sample.bytes.substr(0, cut);
        // The stated size is made to agree with the cut, so the size check passes and the range
        // checks have to find the damage. Starting at 64 keeps the header whole.
        put_at<std::uint64_t>(bytes, 48, cut);
        qt_test::write_file(path, bytes);
        const bool opened = pack_file_open(path, pack, error);
        // For the sample, cuts from 64 to 302 lose part of the tables or names, those from 303 to
        // 352 part of an entry, and those from 353 to 367 only padding.
        if (cut < blob_end) {
            EXPECT_FALSE(opened) << cut;
            EXPECT_EQ(error, stale + path) << cut;
        } else if (cut < data_end) {
            EXPECT_FALSE(opened) << cut;
            EXPECT_EQ(error, broken_entry + path) << cut;
        } else {
            // The padding after the last entry is not required for a pack to open.
            EXPECT_TRUE(opened) << cut;
        }
    }
}
