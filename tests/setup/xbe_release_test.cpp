/*
 * Checks which executables check_xbe_release takes, against lists of records that pin a size and,
 * optionally, a title id and a digest. The images are built from JSON, written to a temporary file
 * and parsed before the check. The digests come from fnv1a64 or from a Python model run on the
 * file, and one test compares the two. A refusal is sorted into damaged, another game or another
 * release, with a message to match. The last test covers the key that sets the supported record
 * through an environment variable.
 */
#include "setup/xbe_release.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

// In bytes; also the size that parse_dev_release and the fallback record are expected to fill in.
constexpr std::size_t retail_size = 5836800;
const char* const other_release_text =
    "this is Gravel Storm, but a release the port doesn't read yet (its default.xbe "
    "differs from the North American retail disc's)";

XbeImage release_xbe(const std::string& description)
{
    qt_test::TempDir dir;
    disc_test::disc_build("xbe", dir / "a.xbe", description);
    XbeImage image;
    std::string error;
    EXPECT_TRUE(xbe_parse(image, disc_test::file_bytes(dir / "a.xbe"), "default.xbe", error)) << error;
    return image;
}

// The text in more is spliced in before the closing brace, so it has to begin with a comma. Title
// id 1094844434 is 0x41420012, the one the digest record names.
std::string sized(std::size_t size, const std::string& more = "")
{
    return R"({"title_id": 1094844434, "size": )" + std::to_string(size) + more + "}";
}

// The digest as a five-line Python model computes it.
std::uint64_t python_fnv(const std::string& path)
{
    int status = 0;
    // FNV-1a xors a byte in before it multiplies. Python's integers don't overflow, so the model
    // reduces modulo 2^64 to match unsigned 64-bit arithmetic. The result is printed in decimal,
    // hence base 10 in strtoull.
    const std::string out = disc_test::command_output(
        std::string("'") + QT_DISC_PYTHON +
            "' -c \"import sys\nh = 0xcbf29ce484222325\nfor b in open(sys.argv[1], "
            "'rb').read():\n    h = ((h ^ b) * 0x100000001b3) % 2**64\nprint(h)\" '" +
            path + "'",
        status);
    EXPECT_EQ(status, 0);
    return std::strtoull(out.c_str(), nullptr, 10);
}

TEST(XbeRelease, DigestOfARetailSizedFileMatchesThePythonModel)
{
    qt_test::TempDir dir;
    disc_test::disc_build("game-xbe", dir / "g.xbe", "{}");
    const std::vector<std::uint8_t> bytes = disc_test::file_bytes(dir / "g.xbe");
    ASSERT_EQ(bytes.size(), retail_size);
    EXPECT_EQ(fnv1a64(bytes.data(), bytes.size()), python_fnv((dir / "g.xbe").string()));
}

// For an accepted image, failure and message are what they held before the call; for a refused
// one, what the check wrote.
struct ReleaseCase {
    const char* what;
    std::string description;
    bool accepted;
    SourceFailure failure;
    std::string message;
};

TEST(XbeRelease, ChecksAgainstADigestRecord)
{
    qt_test::TempDir dir;
    disc_test::disc_build("xbe", dir / "a.xbe", sized(retail_size));
    // The digest is taken from one build and compared with a fresh build of the same description,
    // so the first case holds only while disc_build gives the same bytes both times.
    const std::uint64_t digest = python_fnv((dir / "a.xbe").string());
    const std::vector<XbeRelease> accepted = {{0x41420012, retail_size, digest}};
    const ReleaseCase cases[] = {
        {"the release", sized(retail_size), true, SourceFailure::none, "kept"},
        {"one byte more", sized(retail_size + 1), false, SourceFailure::other_release, other_release_text},
        {"one byte less", sized(retail_size - 1), false, SourceFailure::other_release, other_release_text},
        {"one byte changed in the header",
         sized(retail_size, R"(, "file_bytes": [{"offset": 300, "hex": "01"}])"), false,
         SourceFailure::other_release, other_release_text},
        {"one byte changed at the end",
         sized(retail_size, R"(, "file_bytes": [{"offset": 5836799, "hex": "01"}])"), false,
         SourceFailure::other_release, other_release_text},
        {"another game", R"({"title_id": 305419896, "title": "Other Game", "size": 5836800})", false,
         SourceFailure::other_game, "this disc is \"Other Game\" (title id 12345678), not Gravel Storm"},
        {"leading zeros, upper case", R"({"title_id": 171, "title": "x", "size": 600})", false,
         SourceFailure::other_game, "this disc is \"x\" (title id 000000AB), not Gravel Storm"},
        {"a Japanese title", R"({"title_id": 1, "title": [12466, 12540, 12512], "size": 600})", false,
         SourceFailure::other_game, "this disc is \"???\" (title id 00000001), not Gravel Storm"},
        {"an empty title", R"({"title_id": 1, "title": "", "size": 600})", false, SourceFailure::other_game,
         "this disc is \"\" (title id 00000001), not Gravel Storm"},
        {"a 40-unit title",
         R"({"title_id": 1, "title": "0123456789012345678901234567890123456789", "size": 600})", false,
         SourceFailure::other_game,
         "this disc is \"0123456789012345678901234567890123456789\" (title id 00000001), not Gravel Storm"},
        {"units with a high byte or unprintable",
         R"({"title_id": 1, "title": [65, 321, 31, 127, 66], "size": 600})", false, SourceFailure::other_game,
         "this disc is \"A???B\" (title id 00000001), not Gravel Storm"},
        {"a certificate below the base", R"({"cert_va": 4096, "size": 600})", false, SourceFailure::damaged,
         "the disc's default.xbe has no certificate"},
        {"a certificate 91 bytes from the end", R"({"cert_offset": 509, "size": 600})", false,
         SourceFailure::damaged, "the disc's default.xbe has no certificate"},
        {"a certificate 92 bytes from the end", R"({"cert_offset": 508, "size": 600, "title_id": 2})", false,
         SourceFailure::other_game, "this disc is \"Test\" (title id 00000002), not Gravel Storm"},
        {"a certificate at 0xFFFFFFB0 over base 0", R"({"base": 0, "cert_va": 4294967216, "size": 600})",
         false, SourceFailure::damaged, "the disc's default.xbe has no certificate"},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const XbeImage image = release_xbe(c.description);
        SourceFailure failure = SourceFailure::none;
        std::string message = "kept";
        EXPECT_EQ(check_xbe_release(image, accepted, failure, message), c.accepted);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(message, c.message);
    }
}

TEST(XbeRelease, ARecordWithoutTitleAcceptsItsSizeOnly)
{
    const std::vector<XbeRelease> accepted = {{std::nullopt, retail_size, std::nullopt}};
    SourceFailure failure = SourceFailure::none;
    std::string message;
    EXPECT_TRUE(
        check_xbe_release(release_xbe(R"({"title_id": 7, "size": 5836800})"), accepted, failure, message));
    // This image has the retail title id but one byte too many. As the record names no title there
    // is nothing to match the id with, and the refusal is other_game, not other_release.
    EXPECT_FALSE(check_xbe_release(release_xbe(sized(retail_size + 1)), accepted, failure, message));
    EXPECT_EQ(failure, SourceFailure::other_game);
    EXPECT_EQ(message, "this disc is \"Test\" (title id 41420012), not Gravel Storm");
    // The made-up disc's title is another game unless its key names it.
    const XbeImage made_up = release_xbe(R"({"title_id": 1364459521, "title": "QT", "size": 5836800})");
    EXPECT_FALSE(check_xbe_release(made_up, accepted, failure, message));
    EXPECT_EQ(failure, SourceFailure::other_game);
    EXPECT_EQ(message, "this disc is \"QT\" (title id 51540001), not Gravel Storm");
    const std::uint64_t digest = fnv1a64(made_up.bytes.data(), made_up.bytes.size());
    EXPECT_TRUE(check_xbe_release(made_up, {{kMadeUpDiscTitleId, retail_size, digest}}, failure, message));
}

// The check's one pass over the file is kept for the setup's log line, which would otherwise
// make a second: taken only at a pinned release's size, and equal to the file's digest.
TEST(XbeRelease, TheDigestTheCheckComputedIsKept)
{
    const XbeImage made_up = release_xbe(R"({"title_id": 1364459521, "title": "QT", "size": 5836800})");
    const std::uint64_t digest = fnv1a64(made_up.bytes.data(), made_up.bytes.size());
    // accepted_copy is the expected result and kept the digest expected afterwards. A refused
    // image can still leave its digest, as with digest + 1, and an accepted one leaves none when
    // the record pins no digest.
    struct Case {
        const char* name;
        std::vector<XbeRelease> accepted;
        bool accepted_copy;
        std::optional<std::uint64_t> kept;
    };
    const Case cases[] = {
        {"the pinned digest", {{kMadeUpDiscTitleId, retail_size, digest}}, true, digest},
        {"another digest", {{kMadeUpDiscTitleId, retail_size, digest + 1}}, false, digest},
        {"another size", {{kMadeUpDiscTitleId, retail_size + 1, digest}}, false, std::nullopt},
        {"no digest pinned", {{kMadeUpDiscTitleId, retail_size, std::nullopt}}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SourceFailure failure = SourceFailure::none;
        std::string message;
        // Starts at 7 so that an expected nullopt proves the check cleared it.
        std::optional<std::uint64_t> kept = 7;
        EXPECT_EQ(check_xbe_release(made_up, c.accepted, failure, message, kept), c.accepted_copy) << c.name;
        EXPECT_EQ(kept, c.kept) << c.name;
    }
}

TEST(XbeRelease, TitleAndIdAsFilePrintsThem)
{
    qt_test::TempDir dir;
    disc_test::disc_build("xbe", dir / "a.xbe", R"({"title_id": 1094844434, "title": "Test", "size": 4096})");
    int status = 0;
    const std::string printed =
        disc_test::command_output("file -b '" + (dir / "a.xbe").string() + "'", status);
    if (status != 0 || printed.find("Xbox") == std::string::npos)
        GTEST_SKIP() << "no file(1) that knows Xbox executables";
    // The id's upper half is printed as letters and its lower half in decimal: 0x4142 is AB and
    // 0x0012 is 18, shown as 018.
    EXPECT_NE(printed.find("\"Test\" (AB-018)"), std::string::npos) << printed;
    XbeImage image;
    std::string message;
    ASSERT_TRUE(xbe_parse(image, disc_test::file_bytes(dir / "a.xbe"), "default.xbe", message));
    SourceFailure failure = SourceFailure::none;
    EXPECT_FALSE(check_xbe_release(image, {{std::nullopt, retail_size, std::nullopt}}, failure, message));
    EXPECT_EQ(message, "this disc is \"Test\" (title id 41420012), not Gravel Storm");
    EXPECT_EQ(xbe_title_id(image), 0x41420012u);
}

TEST(XbeRelease, DevReleaseKey)
{
    const std::optional<XbeRelease> parsed = parse_dev_release("4142ab12:0123456789ABCDEF");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->title_id, 0x4142AB12u);
    EXPECT_EQ(parsed->digest, 0x0123456789ABCDEFULL);
    EXPECT_EQ(parsed->size, retail_size);
    // A key is 8 hex digits, a colon and 16 hex digits, 25 characters. Some of these have the
    // right length and still fail, such as 7 digits before the colon and 17 after, or 15 after it
    // with a leading space, which strtoul would skip.
    for (const char* malformed :
         {"", "41420012", "41420012:", "4142001:0123456789ABCDEF0", "41420012-0123456789ABCDEF",
          "4142001G:0123456789ABCDEF", "41420012:0123456789ABCDEF0", " 41420012:0123456789ABCDE"}) {
        SCOPED_TRACE(malformed);
        EXPECT_FALSE(parse_dev_release(malformed));
    }

    // supported_xbe_releases reads the variable on each call, so the three calls see a good key, a
    // bad one and none. A good key sets the title id and digest; the other two fall back to a
    // record without either.
    setenv("GRAVELSTORM_DEV_RELEASE", "41420012:0123456789abcdef", 1);
    std::vector<XbeRelease> records = supported_xbe_releases();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].title_id, 0x41420012u);
    EXPECT_EQ(records[0].digest, 0x0123456789ABCDEFULL);
    setenv("GRAVELSTORM_DEV_RELEASE", "not a key", 1);
    records = supported_xbe_releases();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].title_id);
    EXPECT_FALSE(records[0].digest);
    // The environment belongs to the whole process, so the key is taken out before later tests can
    // see it.
    unsetenv("GRAVELSTORM_DEV_RELEASE");
    records = supported_xbe_releases();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].title_id);
    EXPECT_EQ(records[0].size, retail_size);
}

} // namespace
