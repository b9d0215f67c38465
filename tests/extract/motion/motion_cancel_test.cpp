// A cancel raised while the motion family writes its second set: that set is finished,
// the sets after it are counted and skipped, and the family still says true.
#include "extract/motion/motion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "extract/families.h"
#include "setup/game_disc.h"
#include "setup/game_source.h"
#include "support/test_support.h"

namespace {

void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
    std::memcpy(bytes.data() + at, &v, sizeof v);
}

// One slot, one clip of one track with all three groups.
std::vector<std::uint8_t> cancel_small_set()
{
    std::vector<std::uint8_t> bytes(0x40, 0);
    put_u32(bytes, 0, 1);
    put_u32(bytes, 4, 8);
    put_u32(bytes, 8 + 4, 0x0100);
    put_u32(bytes, 8 + 8, 0x20);
    put_u32(bytes, 8 + 12, 0x30);
    return bytes;
}

// Two tracks naming the same six curves (rotate and translate) of 8,191 keys and three
// values a key, all inside the set: a text of over half a megabyte, more than a pipe holds.
std::vector<std::uint8_t> cancel_large_set()
{
    constexpr std::uint32_t kKeys = 0x40;
    constexpr std::uint32_t kCurveKeys = 2 + 2 * 0x1FFF;
    constexpr std::uint32_t kValues = kKeys + 6 * kCurveKeys;
    std::vector<std::uint8_t> bytes(kValues + 6 * (3 * 0x1FFF + 1) * 4, 0);
    put_u32(bytes, 0, 2);
    put_u32(bytes, 4, 8);
    for (const std::uint32_t track : {8u, 0x18u}) {
        put_u32(bytes, track + 4, 0x0100 | 0x0020);
        put_u32(bytes, track + 8, kKeys);
        put_u32(bytes, track + 12, kValues);
    }
    for (std::uint32_t c = 0; c < 6; ++c) {
        bytes[kKeys + c * kCurveKeys] = 0xFF;
        bytes[kKeys + c * kCurveKeys + 1] = 0xDF; // kind 0xC000, 8,191 keys
    }
    return bytes;
}

TEST(MotionCancel, ACancelDuringTheSecondSetEndsTheRunAfterIt)
{
    qt_test::TempDir dir;
    const std::filesystem::path game = dir / "game";
    const std::vector<std::vector<std::uint8_t>> sets = {cancel_small_set(), cancel_large_set(),
                                                         cancel_small_set(), cancel_small_set()};
    const char* const names[] = {"first", "second", "third", "fourth"};
    GameDisc disc;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        qt_test::write_file(game / "Media/motion" / (std::string(names[i]) + ".mot"),
                            std::string(sets[i].begin(), sets[i].end()));
        AssetRecord record;
        record.path = std::string("d:\\Media\\motion\\") + names[i] + ".mot";
        record.kind = extract::kMotionAssetKind;
        record.values = {0, 0, 0};
        record.size = static_cast<std::uint32_t>(sets[i].size());
        disc.assets.push_back(record);
    }
    SourceFailure failure = SourceFailure::none;
    std::string error;
    ASSERT_TRUE(open_game_source(disc.source, game.string(), failure, error)) << error;

    // The second set's file is a pipe: the family's write of it can only end once the test
    // has raised the cancel and read the text.
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data / "motion");
    const std::filesystem::path pipe = data / "motion/0001_second.sexp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    const int in = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(in, 0) << std::strerror(errno);

    ExtractProgress progress;
    ExtractContext context;
    context.out_dir = data.string();
    context.progress = &progress;
    FamilyManifest manifest;
    manifest.family = "motion";
    bool result = false;
    testing::internal::CaptureStdout();
    std::thread family([&] { result = extract::extract_motion(disc, context, manifest); });

    std::string second;
    char chunk[65536];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got > 0) {
            progress.cancel = true;
            second.append(chunk, static_cast<std::size_t>(got));
        } else if (got == 0 && !second.empty()) {
            break; // the family closed the file
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ::close(in);
    family.join();
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(result);
    EXPECT_EQ(out, "motion: 2 sets, 0 warnings\n");
    EXPECT_EQ(progress.done, 4);
    EXPECT_GT(second.size(), 1u << 19);
    EXPECT_TRUE(second.starts_with(";; motion set 1 (")) << second.substr(0, 80);
    EXPECT_TRUE(second.ends_with(")\n"));
    ASSERT_EQ(manifest.entries.size(), 2u);
    EXPECT_NE(manifest.entries[0].find("(file \"motion/0000_first.sexp\")"), std::string::npos);
    EXPECT_NE(manifest.entries[1].find("(file \"motion/0001_second.sexp\")"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(data / "motion/0000_first.sexp"));
    EXPECT_FALSE(std::filesystem::exists(data / "motion/0002_third.sexp"));
    EXPECT_FALSE(std::filesystem::exists(data / "motion/0003_fourth.sexp"));
}

} // namespace
