#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "setup/xbe_image.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"
#include "tables_fixture.h"

namespace tables_test {

// A table model's files for one seed, and a tables context over the executable it
// describes, built by the disc builder, with the Shift-JIS codes its strings use.
struct RosterModelRun {
    qt_test::TempDir model;
    std::unique_ptr<TablesRun> run;

    std::string file(const std::string& name) const { return qt_test::read_file(model / name); }
};

// Runs the model script (SEED OUT, writing xbe.json and map.txt among its files).
inline void table_model_start(RosterModelRun& out, const char* script, int seed)
{
    int status = 0;
    disc_test::command_output(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + script + "' " +
                                  std::to_string(seed) + " '" + out.model.path().string() + "'",
                              status);
    ASSERT_EQ(status, 0) << "model failed, seed " << seed;
    disc_test::disc_build("xbe", out.model / "default.xbe", out.file("xbe.json"));
    XbeImage xbe;
    std::string error;
    ASSERT_TRUE(xbe_parse(xbe, disc_test::file_bytes(out.model / "default.xbe"), "default.xbe", error))
        << error;
    out.run = std::make_unique<TablesRun>(std::move(xbe));
    std::istringstream map(out.file("map.txt"));
    std::string code;
    std::string point;
    while (map >> code >> point)
        out.run->context.cp932_map[static_cast<std::uint16_t>(std::stoul(code, nullptr, 16))] =
            static_cast<std::uint32_t>(std::stoul(point, nullptr, 16));
}

inline void roster_model_start(RosterModelRun& out, int seed)
{
    table_model_start(out, QT_ROSTER_TABLES_MODEL, seed);
}

} // namespace tables_test
