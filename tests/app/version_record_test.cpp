/*
 * Pins the version record to fixed values and the build stamp to name, version, date and commit in
 * that order.
 */
#include "app/version_record.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionRecord, FixedFieldsAndStamp)
{
    const VersionRecord& record = version_record();
    EXPECT_EQ(record.version, "0.2.0");
    EXPECT_EQ(record.commit, "98a98c7");
    EXPECT_EQ(record.date, "2026-11-13");
    EXPECT_TRUE(record.release);
    EXPECT_EQ(build_stamp(), "Quarrytide 0.2.0 2026-11-13 98a98c7");
}

} // namespace
