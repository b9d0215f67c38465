/*
 * Checks the debug printout that shows, for one chosen frame, which anchor each drawn quad gets. A
 * dump counts its own calls and writes when the count reaches the chosen frame, so the tests call
 * it several times and compare the text of each call. The frame comes from a text setting, and a
 * negative one switches the dump off.
 */
#include "ui/anchors/anchor_dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>
#include <string>

#include "render/renderer.h"

namespace {

// What one frame of the dump writes.
std::string dump_frame_text(AnchorDump& dump, const AnchorScreen* screen, const std::vector<SpriteQuad>& draw)
{
    Renderer renderer;
    // A temporary file that disappears when closed, so the frames leave nothing behind.
    std::FILE* out = std::tmpfile();
    anchor_dump_frame(dump, out, screen, renderer, draw);
    // Holds up to 4096 characters; longer output would be cut off here without an error.
    std::string text(4096, '\0');
    // C requires a repositioning between writing and reading one stream, and the reading has to
    // start at the beginning.
    std::rewind(out);
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    return text;
}

std::vector<SpriteQuad> dump_draw_list()
{
    SpriteQuad left;
    // 0x10005 prints as slot 65541 with id 5, its low 16 bits.
    left.key = 0x10005;
    left.x = 40;
    left.y = 100;
    left.w = 8;
    left.h = 8;
    left.blend = 300;
    SpriteQuad whole;
    whole.key = 3;
    whole.x = 700;
    whole.w = 8;
    whole.h = 8;
    whole.blend = 0x7FFF;
    whole.flags = 0x10000000;
    SpriteQuad turned;
    turned.x = 300;
    turned.y = 200;
    turned.w = 20;
    turned.h = 10;
    turned.blend = 0x101;
    turned.view = 0;
    // The middle is turned too: the offset (10, 5) from the corner becomes (-5, 10), so 300 200
    // gives the 295 210 in the expected text.
    turned.angle = std::numbers::pi_v<float> / 2; // about its top-left corner
    return {left, whole, turned};
}

TEST(AnchorDump, TheSwitchIsADecimalFrameNumber)
{
    struct Case {
        const char* text;
        std::int32_t frame;
    };
    // No text and negative numbers both give -1, which is off. "010" is 10, so a leading zero
    // doesn't mean octal, text without digits gives frame 0, and a number too large stops at the
    // 32-bit limit.
    const Case cases[] = {
        {nullptr, -1}, {"0", 0}, {"2", 2}, {"-3", -1}, {"010", 10}, {"x", 0}, {"99999999999", 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(anchor_dump_from_text(c.text).frame, c.frame) << (c.text != nullptr ? c.text : "unset");
}

TEST(AnchorDump, TheChosenFramesLookupIsPrintedOnce)
{
    AnchorScreen screen;
    screen.name = "menu";
    AnchorRule left;
    left.has_area = true;
    left.area_x1 = 160;
    left.area_y1 = 480;
    left.kind = kAnchorLeft;
    AnchorRule blur;
    blur.ids = {5};
    blur.kind = kAnchorBlur;
    screen.rules = {left};
    const std::string lines =
        "anchors: screen menu, 3 quads\n"
        "anchors: id 5 slot 65541 at 40 100 size 8 8 layer 0x12c view -1 left mid 44 104\n"
        "anchors: id -1 slot 3 at 700 0 size 8 8 layer 0x7fff view -1 centre full mid 704 4\n"
        "anchors: id -1 slot -1 at 300 200 size 20 10 layer 0x101 view 0 centre mid 295 210\n";
    for (const std::int32_t frame : {0, 2}) {
        AnchorDump dump;
        dump.frame = frame;
        // Frame 2 prints on the third call and stays silent on the fourth.
        for (std::int32_t call = 0; call < 4; ++call)
            EXPECT_EQ(dump_frame_text(dump, &screen, dump_draw_list()), call == frame ? lines : "")
                << frame << call;
    }
    AnchorDump dump;
    dump.frame = 0;
    EXPECT_EQ(dump_frame_text(dump, nullptr, {}), "anchors: screen -, 0 quads\n");
    AnchorDump off;
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(dump_frame_text(off, &screen, dump_draw_list()), "");
    // A dump that is off doesn't even count its calls.
    EXPECT_EQ(off.calls, 0);
}

} // namespace
