/*
 * Checks the sample's pause pictures twice: their rectangles in the image catalogue, and their
 * pixels as Pillow decodes them. One loop does the catalogue checks while building both the Pillow
 * command and its expected output. A single Python run then covers all the pictures.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "make_sample_data/sample_ui.h"
#include "story/image_catalogue.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"

namespace {

// The game's image reader finds each pause picture at its size, and Pillow reads each file
// as that size in its one opaque colour.
TEST(SamplePause, EachPausePictureIsListedAtItsSizeInOneColour)
{
    if (std::string(QT_PIL_PYTHON).empty())
        GTEST_SKIP() << "no Python with Pillow";
    qt_test::TempDir dir;
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    ImageCatalogue catalogue;
    ASSERT_TRUE(read_image_sheets(catalogue, data.string(), error)) << error;

    // The script prints width, height and the sorted set of distinct RGBA colours for each file,
    // so a second colour anywhere would lengthen the list.
    std::string command = std::string("'") + QT_PIL_PYTHON +
                          "' -c \"import sys\nfrom PIL import Image\nfor p in sys.argv[1:]:\n"
                          "    im = Image.open(p).convert('RGBA')\n"
                          "    print(im.size[0], im.size[1], sorted(set(im.getdata())))\"";
    std::string expected;
    for (const SamplePauseImage& image : kSamplePauseImages) {
        SCOPED_TRACE(image.id);
        // The id is used as an index just below, so a short catalogue must end the test here.
        ASSERT_LT(std::size_t(image.id), catalogue.images.size());
        const SheetImage& listed = catalogue.images[std::size_t(image.id)];
        EXPECT_EQ(listed.rect[0], 0.0f);
        EXPECT_EQ(listed.rect[1], 0.0f);
        EXPECT_EQ(listed.rect[2], float(image.width));
        EXPECT_EQ(listed.rect[3], float(image.height));
        command += " '" + (data / "ui" / "images" / image.file).string() + "'";
        // Must match Python's print format exactly: a 4 by 2 picture in colour 1, 2, 3 gives "4 2
        // [(1, 2, 3, 255)]".
        expected += std::to_string(image.width) + " " + std::to_string(image.height) + " [(" +
                    std::to_string(image.r) + ", " + std::to_string(image.g) + ", " +
                    std::to_string(image.b) + ", 255)]\n";
    }
    const std::string log = (dir / "pillow.txt").string();
    ASSERT_EQ(std::system((command + " > '" + log + "'").c_str()), 0);
    EXPECT_EQ(qt_test::read_file(log), expected);
}

} // namespace
