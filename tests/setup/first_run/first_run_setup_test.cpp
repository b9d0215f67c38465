/*
 * Checks how the state of the manifest's path decides whether game data is present, missing or
 * unusable. Each case puts one kind of thing at that path in a fresh folder, then asks both for
 * the detailed answer with its reason and for the plain yes or no, which must agree.
 */
#include "setup/first_run/first_run_setup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

TEST(FirstRunSetup, WhatStandsInPlaceOfTheManifest)
{
    struct Case {
        const char* name;
        GameData expected;
    };
    const Case cases[] = {
        {"file", GameData::present},         {"none", GameData::missing},   {"dangling", GameData::missing},
        {"folder", GameData::unusable},      {"fifo", GameData::unusable},  {"dev_zero", GameData::unusable},
        {"link_to_file", GameData::present}, {"empty", GameData::unusable},
    };
    for (const Case& c : cases) {
        qt_test::TempDir dir;
        const std::filesystem::path manifest = dir / "manifest.sexp";
        // "none" matches no branch below, so nothing is put at the path.
        const std::string kind = c.name;
        if (kind == "file") {
            qt_test::write_file(manifest, "(manifest)");
        } else if (kind == "dangling") {
            // The target is never made, so following the link finds nothing: this counts as
            // missing, not unusable.
            std::filesystem::create_symlink(dir / "gone", manifest);
        } else if (kind == "folder") {
            std::filesystem::create_directory(manifest);
        } else if (kind == "fifo") {
            ASSERT_EQ(::mkfifo(manifest.c_str(), 0600), 0);
        } else if (kind == "dev_zero") {
            std::filesystem::create_symlink("/dev/zero", manifest);
        } else if (kind == "empty") {
            qt_test::write_file(manifest, "");
        } else if (kind == "link_to_file") {
            qt_test::write_file(dir / "real.sexp", "(manifest)");
            std::filesystem::create_symlink(dir / "real.sexp", manifest);
        }
        std::string error;
        EXPECT_EQ(find_game_data(dir.path().string(), error), c.expected) << c.name;
        // An error text comes with the unusable state alone; present and missing leave it empty.
        const std::string reason = kind == "empty" ? kEmptyManifestReason : "not a regular file";
        EXPECT_EQ(error, c.expected == GameData::unusable ? manifest.string() + ": " + reason : "") << c.name;
        EXPECT_EQ(game_data_present(dir.path().string()), c.expected == GameData::present) << c.name;
    }
}
