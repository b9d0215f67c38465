/*
 * Checks how source files are stamped with size, time and content hash, and how a pack uses the
 * recorded stamps to decide whether it is still current. StampedPack writes sources with fixed
 * times and packs them; a test then changes a file and calls check(). The cases show the order of
 * the decision: a matching size and time is accepted without hashing, a changed time leads to
 * comparing the hash, and a new time is recorded in the pack if the whole check passes. Recorded
 * times are read back from disk by opening the pack again.
 */
#include "packs/source_stamp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "packs/hash_bytes64.h"
#include "packs/pack_file.h"
#include "packs/pack_writer.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Sets a file's modification time, nanoseconds since the epoch.
void stamp_set_mtime(const fs::path& path, std::int64_t ns)
{
    // The first slot is the access time, which UTIME_OMIT leaves alone. The second splits the
    // value: 1'234'567'890'123'456'789 becomes 1234567890 seconds and 123456789 nanoseconds.
    struct timespec times[2] = {{0, UTIME_OMIT},
                                {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)}};
    // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
    // goes on.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Opens the pack anew by path, so the value comes from the file and not from a PackFile the test
// already holds.
std::int64_t recorded_time(const std::string& pack_path, std::uint32_t index)
{
    PackFile pack;
    std::string error;
    EXPECT_TRUE(pack_file_open(pack_path, pack, error)) << error;
    return pack.sources[index].modification_time;
}

// A folder of sources and a pack made from them. Members are initialised in the order they are
// declared, so dir must stay ahead of data and path, which are built from it.
struct StampedPack {
    qt_test::TempDir dir;
    fs::path data = dir / "data";
    std::string path = (dir / "p.pack").string();
    PackFile pack;

    explicit StampedPack(std::vector<std::string> names)
    {
        PackBuilder builder;
        // Sources get times one second apart, so a time recorded for the wrong source would show.
        // Pass the names in sorted order: the writer sorts its sources, and tests use the position
        // as the index.
        std::int64_t t = 1'600'000'000'000'000'000;
        for (const std::string& name : names) {
            qt_test::write_file(data / name, "contents of " + name);
            stamp_set_mtime(data / name, t);
            t += 1'000'000'000;
            builder.sources.push_back(name);
        }
        std::uint64_t size = 0;
        std::string error;
        EXPECT_TRUE(write_pack_file(builder, path, data.string(), 0, size, error)) << error;
        reopen();
    }

    void reopen()
    {
        std::string error;
        EXPECT_TRUE(pack_file_open(path, pack, error)) << error;
    }
    bool check() { return pack_file_check_sources(pack, data.string()); }
};

} // namespace

TEST(SourceStamp, StampsSizeTimeAndHash)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "f", "abc");
    stamp_set_mtime(dir / "f", 1'234'567'890'123'456'789);
    SourceStamp stamp;
    ASSERT_TRUE(source_file_stamp((dir / "f").string(), stamp, false));
    EXPECT_EQ(stamp.size, 3u);
    EXPECT_EQ(stamp.modification_time, 1'234'567'890'123'456'789);
    // Without the last argument set, the file is not hashed and the hash reads 0.
    EXPECT_EQ(stamp.content_hash, 0u);
    ASSERT_TRUE(source_file_stamp((dir / "f").string(), stamp, true));
    EXPECT_EQ(stamp.content_hash, hash_bytes64("abc", 3));
    EXPECT_FALSE(source_file_stamp((dir / "missing").string(), stamp, false));
    EXPECT_FALSE(source_file_stamp(dir.path().string(), stamp, false));
    // An empty file hashes as no bytes; a FIFO is no source and is not waited on.
    qt_test::write_file(dir / "empty", "");
    ASSERT_TRUE(source_file_stamp((dir / "empty").string(), stamp, true));
    EXPECT_EQ(stamp.size, 0u);
    EXPECT_EQ(stamp.content_hash, hash_bytes64("", 0));
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    EXPECT_FALSE(source_file_stamp((dir / "fifo").string(), stamp, true));
}

// A file that grows while it is stamped: each stamp takes the size it found first and the
// hash of that many bytes, never a failure, so a cook can record a file being appended to.
TEST(SourceStamp, GrowingFileIsHashedOverTheSizeFirstTaken)
{
    qt_test::TempDir dir;
    const fs::path path = dir / "growing";
    qt_test::write_file(path, "a");
    std::atomic<bool> done{false};
    std::thread appender([&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
        // One byte a write, so the size changes between nearly any two calls.
        for (int n = 0; fd >= 0 && n < 65536; ++n) {
            if (::write(fd, "a", 1) != 1)
                break;
        }
        if (fd >= 0)
            ::close(fd);
        // Set even when the open or a write failed, so that the loop below ends.
        done = true;
    });
    int stamps = 0; // how many were taken, for the failure messages
    int failures = 0;
    int wrong_hashes = 0;
    // The body runs before the flag is tested, so at least one stamp is taken however quickly the
    // appender finishes.
    do {
        SourceStamp stamp;
        ++stamps;
        if (!source_file_stamp(path.string(), stamp, true)) {
            // The file holds nothing but 'a', so the expected hash can be rebuilt from the stamped
            // size alone, whatever has been appended since.
            ++failures;
        } else if (const std::string first(stamp.size, 'a');
                   stamp.content_hash != hash_bytes64(first.data(), first.size())) {
            ++wrong_hashes;
        }
    } while (!done.load());
    appender.join();
    EXPECT_EQ(failures, 0) << "of " << stamps;
    EXPECT_EQ(wrong_hashes, 0) << "of " << stamps;
}

TEST(SourceStamp, UnchangedSourcesAreCurrent)
{
    StampedPack sample({"a.sexp", "b/c.sexp"});
    EXPECT_TRUE(sample.check());
}

TEST(SourceStamp, TouchedButSameBytesIsWrittenBack)
{
    StampedPack sample({"a.sexp", "b.sexp"});
    // The size still matches but the time does not, so the hash decides. It is equal, and the
    // check stores the new time in the pack.
    stamp_set_mtime(sample.data / "b.sexp", 1'700'000'000'000'000'000);
    EXPECT_TRUE(sample.check());
    EXPECT_EQ(recorded_time(sample.path, 1), 1'700'000'000'000'000'000);
    // The next check does not hash the file: changing its bytes but not size or time goes unseen.
    qt_test::write_file(sample.data / "b.sexp", "contents of b.sexq");
    // Puts back the recorded time, since rewriting the file changed it. The new text has the same
    // length, so size and time both match and the changed bytes are not noticed.
    stamp_set_mtime(sample.data / "b.sexp", 1'700'000'000'000'000'000);
    sample.reopen();
    EXPECT_TRUE(sample.check());
}

TEST(SourceStamp, ChangedBytesAreStale)
{
    StampedPack sample({"a.sexp"});
    // Same length as the old text, so the size cannot give the change away; the rewrite moves the
    // time, and the hash then differs.
    qt_test::write_file(sample.data / "a.sexp", "contents of a.sexq");
    EXPECT_FALSE(sample.check());
}

TEST(SourceStamp, ChangedSizeIsStaleEvenWithTheSameTime)
{
    StampedPack sample({"a.sexp"});
    const std::int64_t t = recorded_time(sample.path, 0);
    qt_test::write_file(sample.data / "a.sexp", "longer contents of a.sexp");
    // With the time put back, the size is the one cheap sign of the change left.
    stamp_set_mtime(sample.data / "a.sexp", t);
    EXPECT_FALSE(sample.check());
}

TEST(SourceStamp, MissingOrFolderSourceIsStale)
{
    StampedPack sample({"a.sexp", "b.sexp"});
    fs::remove(sample.data / "a.sexp");
    EXPECT_FALSE(sample.check());
    // A folder under the source's name exists but cannot be stamped, so it counts as stale just
    // like a missing file.
    fs::create_directory(sample.data / "a.sexp");
    EXPECT_FALSE(sample.check());
}

TEST(SourceStamp, FailedCheckWritesNothingBack)
{
    StampedPack sample({"a", "b", "c"});
    const std::int64_t before_a = recorded_time(sample.path, 0);
    const std::int64_t before_b = recorded_time(sample.path, 1);
    stamp_set_mtime(sample.data / "a", 1'700'000'000'000'000'000);
    stamp_set_mtime(sample.data / "b", 1'700'000'000'000'000'000);
    // As long as "contents of c", so this source fails by its hash. It comes after "a" and "b",
    // which pass with new times; those times must not be recorded once a later source has failed.
    qt_test::write_file(sample.data / "c", "contents of !");
    EXPECT_FALSE(sample.check());
    EXPECT_EQ(recorded_time(sample.path, 0), before_a);
    EXPECT_EQ(recorded_time(sample.path, 1), before_b);
}

TEST(SourceStamp, EmptySourceTableIsCurrent)
{
    StampedPack sample({});
    // There is no source to compare, so even a data folder that does not exist gives a current
    // pack.
    EXPECT_TRUE(pack_file_check_sources(sample.pack, "/nonexistent"));
}

TEST(SourceStamp, UnsafeSourceNamesAreNeverLookedUp)
{
    // "../x" is written as a source name; the check refuses it instead of looking outside.
    qt_test::TempDir dir;
    // The file really exists and matches its stamp, and the data folder exists too, so "data/../x"
    // would resolve. A plain lookup would therefore succeed, and false can come just from refusing
    // the name.
    qt_test::write_file(dir / "x", "outside");
    qt_test::write_file(dir / "data/keep", "");
    PackBuilder builder;
    builder.sources = {"../x"};
    const std::string path = (dir / "p.pack").string();
    std::uint64_t size = 0;
    std::string error;
    ASSERT_TRUE(write_pack_file(builder, path, (dir / "data").string(), 0, size, error)) << error;
    PackFile pack;
    ASSERT_TRUE(pack_file_open(path, pack, error));
    EXPECT_FALSE(pack_file_check_sources(pack, (dir / "data").string()));
}
