// The states and trigger tables against a Python model that reads the same bytes.

#include <cstdint>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "extract/tables/app_state_table.h"
#include "extract/tables/event_trigger_table.h"
#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

// Random words over both tables, with some values the names and floats care about.
XbeImage model_xbe(std::uint32_t seed)
{
    XbeImage xbe = game_tables_xbe();
    std::mt19937 random(seed);
    const std::int32_t states[] = {-1, 0, 45, 47, 48, 100, 157, 158, 159, 160, 0x7fffffff};
    // Runs up to 0x2568cc, 961 words in all. About a quarter take a listed edge value, a quarter
    // any 32 bits and half a number from 0 to 199. The generator's sequence is fixed by the seed,
    // so a failing seed can be replayed.
    for (std::uint32_t va = 0x2559c8; va < 0x256650 + 4 * 159; va += 4) {
        const std::uint32_t pick = random() % 4;
        poke_u32(xbe, va,
                 pick == 0 ? static_cast<std::uint32_t>(states[random() % 11])
                           : (pick == 1 ? random() : random() % 200));
    }
    const float volumes[] = {1.0f, 0.7f, 0.1f, 0.0f, -0.0f, 1e-7f, 3.4e38f, 0.333333343f};
    for (std::uint32_t k = 0; k < 110; ++k) {
        const std::uint32_t record = 0x1d0e00 + 36 * k;
        // Fills the whole 36-byte record first; the two pokes below overwrite parts of it and
        // would be lost if they came earlier.
        for (std::uint32_t b = 0; b < 36; ++b)
            poke_u8(xbe, record + b, static_cast<std::uint8_t>(random()));
        poke_i32(xbe, record, states[random() % 11]);
        // Records 0, 3, 6 and so on keep random bits in the float at 0x20, so NaNs and very small
        // values can turn up too.
        if (k % 3 != 0)
            poke_f32(xbe, record + 0x20, volumes[random() % 8]);
    }
    return xbe;
}

std::string model_text(const XbeImage& xbe, const qt_test::TempDir& dir, const char* kind)
{
    const std::string dump = (dir / "dump.bin").string();
    // The temporary stream closes at the end of this statement, so the dump is complete on disk
    // before the model opens it.
    std::ofstream(dump, std::ios::binary)
        .write(reinterpret_cast<const char*>(xbe.bytes.data()),
               static_cast<std::streamsize>(xbe.bytes.size()));
    const std::string out = (dir / (std::string(kind) + ".model")).string();
    int status = 0;
    disc_test::command_output(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_GAME_TABLES_MODEL + "' " +
                                  kind + " '" + dump + "' '" + out + "'",
                              status);
    EXPECT_EQ(status, 0) << kind;
    return qt_test::read_file(out);
}

TEST(GameTablesModel, StatesAndTriggersMatchByteForByte)
{
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        TablesRun run(model_xbe(seed));
        // Keeps the writers' messages out of the test log; their text is not checked.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(extract::write_app_state_table(run.context));
        ASSERT_TRUE(extract::write_event_trigger_table(run.context));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(read_table(run, "states"), model_text(run.disc.xbe, run.dir, "states")) << seed;
        EXPECT_EQ(read_table(run, "event_triggers"), model_text(run.disc.xbe, run.dir, "triggers")) << seed;
    }
}

} // namespace
