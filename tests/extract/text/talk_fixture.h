#pragma once

#include <string>

#include "setup/xbe_image.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace text_test {

// The disc builder's executable with a minimal command array for each of the 110 talk
// states; the description adds to it (see disc_build.py, talk-xbe).
inline XbeImage talk_xbe(const std::string& description)
{
    qt_test::TempDir dir;
    disc_test::disc_build("talk-xbe", dir / "talk.xbe", description);
    XbeImage image;
    std::string error;
    xbe_parse(image, disc_test::file_bytes(dir / "talk.xbe"), "default.xbe", error);
    return image;
}

} // namespace text_test
