#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/ui/ui_asset_uses.h"
#include "setup/extract_context.h"
#include "setup/family_manifest.h"
#include "setup/game_disc.h"
#include "support/test_support.h"

namespace uifamily_test {

// A made-up copy in a temporary folder for the menu family: a zero-filled executable over
// every table address, containers and loose files added by hand, the data folder beside it.
struct UiDisc {
    qt_test::TempDir dir;
    GameDisc disc;
    ExtractContext context;
    std::vector<std::vector<std::uint8_t>> containers;
    std::vector<std::vector<std::uint8_t>> stored; // each asset's bytes, by asset number

    UiDisc();
    // A catalogue row in container `binlink` (named `name`), or loose at path when binlink < 0.
    int add_asset(std::uint32_t kind, std::vector<std::int32_t> values,
                  const std::vector<std::uint8_t>& bytes, int binlink, const std::string& path = "");
    void add_file(const std::string& disc_path, const std::vector<std::uint8_t>& bytes);
    // Registry row `id`: its slot and a sheet record of the rectangle on a sheet of w x h.
    void registry_row(std::int32_t id, std::int32_t slot, float x0, float y0, float x1, float y1, float w,
                      float h);
    // Writes the containers and opens the folder as the game source.
    void open();
};

// A DXT1 texture set: each picture w x h of solid 4 x 4 blocks, colours by seed.
std::vector<std::uint8_t> dxt1_set(const std::vector<std::pair<int, int>>& sizes, std::uint32_t seed);

struct UiRun {
    bool result = false;
    std::string out;
    std::string err;
};

// Runs the call with the standard output and error caught.
template <typename Run>
UiRun ui_run(Run run)
{
    UiRun result;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    result.result = run();
    result.out = testing::internal::GetCapturedStdout();
    result.err = testing::internal::GetCapturedStderr();
    return result;
}

} // namespace uifamily_test
