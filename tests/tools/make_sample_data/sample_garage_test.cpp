/*
 * Checks that the sample garage and stock layouts give those screens the help text they look up.
 * The fixture loads the font and both layouts into one Ui. Each help test then sets up a fresh
 * screen, calls the screen's own help function and compares the resulting letter codes with the
 * expected words, encoded through the same Ui. Another test compares the table counts with the
 * sample's constants and with the manifest's text.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/garage/garage_screen.h"
#include "frontend/garage/stock_screen.h"
#include "make_sample_data/sample_garage.h"
#include "make_sample_data/sample_text.h"
#include "sexp/sexp_file.h"
#include "story/font_atlas.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"
#include "ui/layouts/ui_layout_reader.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"

namespace {

// A Ui with the sample font and the sample's garage and stock layouts, as the screens find them.
class SampleGarage : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(qt_test::shared_sample_data(data_, error)) << error;
        // The font has to be in the Ui before letters() encodes anything. A failed ASSERT here
        // also keeps the test body from running on a half-filled Ui.
        ASSERT_TRUE(read_font_atlas(ui_.font, data_.string(), error)) << error;
        for (const char* screen : {"garage", "stock_module"}) {
            bsexp::SexpDocument doc;
            const std::string file = data_.string() + "/ui/layouts/" + screen + ".sexp";
            ASSERT_TRUE(bsexp::read_sexp_file(file, doc, error)) << error;
            // Tables are stored under the screen's name, the same key the count test uses.
            ui_layout_tables(ui_, doc, ui_.layouts[screen]);
        }
    }

    // Widens the ASCII text to full-width characters, then encodes it with the loaded font, so
    // expected and actual codes come from one font.
    std::vector<std::int16_t> letters(const char* ascii) const
    {
        return ui_text_codes(ui_, full_width_text(ascii));
    }

    std::filesystem::path data_;
    Ui ui_;
};

TEST_F(SampleGarage, LayoutsHoldTheTablesTheManifestCounts)
{
    EXPECT_EQ(ui_.layouts["garage"].size(), std::size_t(kSampleGarageTables));
    EXPECT_EQ(ui_.layouts["stock_module"].size(), std::size_t(kSampleStockTables));
    // The manifest is searched as plain text, so a change to a table count, a path or the spacing
    // has to be repeated in these literals.
    const std::string manifest = qt_test::read_file(data_ / "manifest.sexp");
    for (const char* line :
         {"(ui-layouts (screen garage) (file \"ui/layouts/garage.sexp\") (tables 14))",
          "(ui-layouts (screen stock_module) (file \"ui/layouts/stock_module.sexp\") (tables 4))"})
        EXPECT_NE(manifest.find(line), std::string::npos) << line;
}

// Every help mode of the garage finds its lines, in the sample font's letters.
TEST_F(SampleGarage, GarageHelpLinesForEveryMode)
{
    struct Case {
        std::int32_t mode;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {0,
         {"BODY", "LEGS", "ARM WEAPONS", "BACK WEAPONS", "CHIP", "OPTIONS", "COLOR", "STICKER", "RENAME",
          "STRIP", "SPEC SHEET", "LEAVE"}},
        {1, {"ARM SIDE A", "ARM SIDE B"}},
        {2, {"BACK SIDE A", "BACK SIDE B"}},
        {3, {"PICK A PART"}},
        {4, {"PUT IT ON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new screen for each mode, so lines set by an earlier mode cannot satisfy this one.
        GarageScreen screen;
        garage_help_set(ui_, screen, c.mode);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // Stops on an empty line first, since two empty code lists would compare equal.
            ASSERT_FALSE(screen.help_lines[i].codes.empty()) << i;
            EXPECT_EQ(screen.help_lines[i].codes, letters(c.lines[i])) << i;
        }
    }
}

// Each kind's first string is found from its address, options and later kinds in the string
// table that continues the first.
TEST_F(SampleGarage, StockHelpLinesForEveryKindAndPart)
{
    // Indexed by kind, so the order matters.
    static const char* const kNames[8] = {"BODY", "LEGS",   "ARM WEAPON", "BACK WEAPON",
                                          "CHIP", "OPTION", "COLOR",      "STICKER"};
    for (std::int32_t kind = 0; kind < 8; ++kind) {
        for (std::int32_t part = 0; part < kSampleStockLinesPerKind; ++part) {
            SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(part));
            StockScreen screen;
            screen.kind = kind;
            PartListEntry entry;
            entry.part = part;
            // The list holds a single entry, so the part number comes from the entry and not from
            // its place in the list.
            screen.lists[std::size_t(kind)].entries = {entry};
            stock_module_help_line(ui_, screen);
            // Parts count from 0 and the text from 1: kind 2 with part 0 expects "ARM WEAPON 1".
            const std::string line = std::string(kNames[kind]) + " " + std::to_string(part + 1);
            EXPECT_EQ(screen.help.codes, letters(line.c_str()));
        }
    }
}

} // namespace
