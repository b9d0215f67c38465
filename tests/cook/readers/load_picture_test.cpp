/*
 * Checks that load_picture refuses files that can't be opened, are not regular files or PNGs, or
 * declare too large a picture, giving an exact message and leaving the caller's image as it was.
 */
#include "cook/readers/load_picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

// A PNG signature and IHDR chunk of the given size, without pixels.
std::string png_header(std::uint32_t width, std::uint32_t height)
{
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // The length is passed because a C string would end at the first zero byte. 0x0d is the
    // chunk's length, 13: four bytes each for width and height, and the five appended last.
    s += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {width, height}) {
        // PNG puts the high byte first: 8193 becomes 00 00 20 01.
        for (int shift = 24; shift >= 0; shift -= 8) {
            s += static_cast<char>((v >> shift) & 0xFF);
        }
    }
    return s + std::string("\x08\x06\0\0\0", 5);
}

} // namespace

TEST(LoadPicture, HostileFilesAreRefusedBeforeDecoding)
{
    qt_test::TempDir dir;
    struct Case {
        const char* name;
        const char* reason;
    };
    qt_test::write_file(dir / "huge.png", png_header(16384, 16384));
    qt_test::write_file(dir / "wide.png", png_header(8193, 1));
    qt_test::write_file(dir / "gif.png", "GIF89a\xff\xff\xff\xff\0\0\0\0\0\0\0\0\0");
    qt_test::write_file(dir / "short.png", "\x89PNG");
    // A plain open for reading would wait here for a writer that never comes.
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "folder.png");
    std::filesystem::create_symlink("/dev/zero", dir / "zero.png");
    const Case cases[] = {
        {"huge.png", "16384 x 16384 pixels, larger than 8192 x 8192"},
        {"wide.png", "8193 x 1 pixels, larger than 8192 x 8192"},
        {"gif.png", "not a PNG file"},
        {"short.png", "not a PNG file"},
        {"fifo.png", "not a regular file"},
        {"folder.png", "not a regular file"},
        {"zero.png", "not a regular file"},
        {"missing.png", "can't open it"},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / c.name).string();
        CookImage out;
        out.width = 3;
        std::string error;
        EXPECT_FALSE(load_picture(path, out, error)) << c.name;
        EXPECT_EQ(error, "can't load " + path + ": " + c.reason);
        EXPECT_EQ(out.width, 3) << c.name;
    }
}
