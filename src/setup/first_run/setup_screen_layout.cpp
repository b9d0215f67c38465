/*
 * Draws one whole frame of the setup window from SetupScreen, back to front, in fixed logical
 * coordinates. layout_setup_screen paints the surroundings with draw_setup_panel, picks one of
 * four panels by the consent flag and the job's state, then puts the buttons and the status line
 * on top. The order matters, since later shapes cover earlier ones. draw_setup_panel also turns on
 * the blending that the translucent panels after it rely on. The panels only read the job and draw
 * through the shape, widget and text helpers on the shared canvas.
 */
#include "setup/first_run/setup_screen_layout.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "setup/first_run/setup_canvas.h"
#include "setup/first_run/setup_screen.h"
#include "setup/first_run/setup_shapes.h"
#include "setup/first_run/setup_widgets.h"

namespace {

constexpr std::uint32_t kLayoutFrameBlue = setup_rgba(18, 58, 170, 255);
constexpr std::uint32_t kLayoutBody = setup_rgba(6, 20, 64, 255);
constexpr std::uint32_t kLayoutEdge = setup_rgba(60, 104, 220, 255);
// An alpha below 255 lets the scan lines show faintly through the panels.
constexpr std::uint32_t kLayoutPanel = setup_rgba(2, 8, 30, 230);
constexpr std::uint32_t kLayoutDropPanel = setup_rgba(2, 8, 30, 220);
constexpr std::uint32_t kLayoutDropPanelDragging = setup_rgba(18, 44, 120, 235);
// 160 lines, 4 units apart, span the 640 units of the body's height; a change of either number
// needs the other.
constexpr int kLayoutScanLines = 160;
// 16 steps give 17 points, as the loops include both ends of a curve.
constexpr int kLayoutCurveSteps = 16;

constexpr const char* kLayoutNote = "Nothing is uploaded: your copy stays on this computer.";

// The smoothstep 3v^2 - 2v^3 the header and footer tabs follow.
float layout_smoothstep(float v)
{
    // The slope is zero at v = 0 and v = 1, so a curve runs into the straight lines at its ends
    // without a corner. 0.25 gives 2.5 * 0.0625 = 0.156, and 0.5 gives 0.5.
    return (3.0f - 2.0f * v) * v * v;
}

// Darkens the body with 1.5-unit stripes and 2.5-unit gaps. The alpha of 90 needs blending to be
// on already; without it the stripes would be solid black.
void layout_scan_lines(SetupCanvas& canvas)
{
    std::array<SDL_FRect, kLayoutScanLines> lines;
    for (int k = 0; k < kLayoutScanLines; ++k)
        lines[std::size_t(k)] = SDL_FRect{64.0f, 190.0f + 4.0f * float(k), 1152.0f, 1.5f};
    // One colour and one call serve the whole batch, so the rectangles are gathered first.
    SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 0, 90);
    SDL_RenderFillRects(canvas.renderer, lines.data(), kLayoutScanLines);
}

// The box all four panels share, from (184, 236) to (1096, 626). The drop zone's dashes lie 14
// units inside it, so moving the box means moving them too.
void layout_panel_box(SetupCanvas& canvas, std::uint32_t colour)
{
    fill_round_rect(canvas, colour, 184.0f, 236.0f, 912.0f, 390.0f, 18.0f);
}

// Shown while asking_consent is set, which setup_frame does only once the job is done; hence the
// "Ready." in the headline.
void layout_question_panel(SetupCanvas& canvas)
{
    layout_panel_box(canvas, kLayoutPanel);
    draw_setup_text(canvas, kSetupFontHeadline, "Ready. One question first:", kSetupWhite, kSetupAlignCentre,
                    640.0f, 270.0f, 0.0f);
    draw_setup_text(canvas, kSetupFontHeadline, "Send crash reports to help fix bugs?", kSetupAccent,
                    kSetupAlignCentre, 640.0f, 350.0f, 800.0f);
    draw_setup_text(canvas, kSetupFontBody,
                    "A report holds the end of the game's log, the build, your system and GPU, your settings "
                    "and the fight's inputs. No names. PC CONFIG, GAME changes it.",
                    kSetupSoft, kSetupAlignCentre, 640.0f, 430.0f, 800.0f);
}

// Serves both the running job and the short wait after it, so only the headline depends on the
// state. progress_text and progress are called without a check: a job that reports such a state
// must have both set.
void layout_working_panel(SetupCanvas& canvas, const SetupWork& job, int state)
{
    layout_panel_box(canvas, kLayoutPanel);
    draw_setup_text(canvas, kSetupFontHeadline,
                    state == kSetupWorkDone ? "Ready. Starting the game..." : "Setting up", kSetupWhite,
                    kSetupAlignCentre, 640.0f, 290.0f, 0.0f);
    draw_setup_text(canvas, kSetupFontBody, job.progress_text(), kSetupSoft, kSetupAlignCentre, 640.0f,
                    370.0f, 0.0f);
    // Read once, so that the bar and the percent agree.
    const int progress = job.progress();
    draw_progress_bar(canvas, progress, 232.0f, 430.0f, 816.0f, 50.0f);
    draw_setup_text(canvas, kSetupFontHeadline, setup_percent_text(progress), kSetupAccent, kSetupAlignCentre,
                    640.0f, 500.0f, 0.0f);
    draw_setup_text(canvas, kSetupFontSmall, "This takes about a minute. It happens only once.", kSetupSoft,
                    kSetupAlignCentre, 640.0f, 570.0f, 0.0f);
}

// The failure is fetched once, so title and detail belong to the same answer of the job. The last
// line stays true because a failed job no longer counts as running, and window_start_job then
// takes a new path.
void layout_failure_panel(SetupCanvas& canvas, const SetupWork& job)
{
    layout_panel_box(canvas, kLayoutPanel);
    const SetupWorkFailure failure = job.failure();
    draw_setup_text(canvas, kSetupFontHeadline, failure.title, kSetupAccent, kSetupAlignCentre, 640.0f,
                    280.0f, 0.0f);
    draw_setup_text(canvas, kSetupFontBody, failure.detail, kSetupWhite, kSetupAlignCentre, 640.0f, 350.0f,
                    800.0f);
    draw_setup_text(canvas, kSetupFontSmall,
                    "Drag another image or folder onto this window, or browse for one.", kSetupSoft,
                    kSetupAlignCentre, 640.0f, 572.0f, 0.0f);
}

// The idle panel, also shown after a cancel, when the state is neither running, done nor failed. A
// drag over the window lightens the box and turns the dashes to the accent colour.
void layout_drop_zone(SetupCanvas& canvas, bool drag_over)
{
    layout_panel_box(canvas, drag_over ? kLayoutDropPanelDragging : kLayoutDropPanel);
    const std::uint32_t dash = drag_over ? kSetupAccent : kSetupWhite;
    for (const SDL_FRect& rect : drop_zone_dashes())
        fill_setup_rect(canvas, dash, rect.x, rect.y, rect.w, rect.h);
    draw_setup_text(canvas, kSetupFontHeadline,
                    "Drag your Gravel Storm disc image (ISO) or game folder onto this window", kSetupWhite,
                    kSetupAlignCentre, 640.0f, 300.0f, 760.0f);
    draw_setup_text(
        canvas, kSetupFontBody,
        "An .iso made from your own Xbox disc, or the folder that holds default.xbe and Media. It's "
        "read once, here on this computer, and then the game starts.",
        kSetupSoft, kSetupAlignCentre, 640.0f, 440.0f, 760.0f);
}

} // namespace

// The frame runs from (198, 250) to (1082, 612) in dashes of 16 units with gaps of 12, 3 units
// thick.
std::vector<SDL_FRect> drop_zone_dashes()
{
    std::vector<SDL_FRect> rects;
    // Top and bottom dashes come in pairs. The last starts at 198 + 28 * 31 = 1066 and ends at
    // 1082, flush with the right-hand side.
    for (int k = 0; k < 32; ++k) {
        const float x = 198.0f + 28.0f * float(k);
        const float width = std::min(1082.0f - x, 16.0f);
        rects.push_back(SDL_FRect{x, 250.0f, width, 3.0f});
        rects.push_back(SDL_FRect{x, 609.0f, width, 3.0f});
    }
    // The sides take 13 dashes each; the last starts at 250 + 28 * 12 = 586. The right column
    // starts at 1079, so that its 3 units end at 1082.
    for (int k = 0; k <= 12; ++k) {
        const float y = 250.0f + 28.0f * float(k);
        if (612.0f - y < 16.0f) {
            rects.push_back(SDL_FRect{198.0f, y, 3.0f, 612.0f - y});
            rects.push_back(SDL_FRect{1079.0f, y, 3.0f, 612.0f - y});
            break;
        }
        rects.push_back(SDL_FRect{198.0f, y, 3.0f, 16.0f});
        rects.push_back(SDL_FRect{1079.0f, y, 3.0f, 16.0f});
    }
    return rects;
}

// The division drops the remainder, so "100%" can't appear before the progress reaches 1000; 437
// gives "43%". 16 bytes hold any int divided by ten, with its sign, the percent sign and the
// terminator.
std::string setup_percent_text(int per_mille)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", per_mille / 10);
    return text;
}

// Paints in layers: background, body and scan lines, then the header and the footer over the
// body's ends. The tabs are black shapes laid on the blue bands, and their white outlines come
// after the fills so that these don't hide half of each line.
void draw_setup_panel(SetupCanvas& canvas, const char* title, const std::string& note,
                      const std::string& version)
{
    fill_setup_rect(canvas, kSetupBlack, 0.0f, 0.0f, kSetupLogicalWidth, kSetupLogicalHeight);
    fill_setup_rect(canvas, kLayoutBody, 64.0f, 190.0f, 1152.0f, 640.0f);
    // Blending stays on: the scan lines, the panels and the bar's stripes are translucent.
    SDL_SetRenderDrawBlendMode(canvas.renderer, SDL_BLENDMODE_BLEND);
    layout_scan_lines(canvas);
    fill_setup_rect(canvas, kLayoutFrameBlue, 64.0f, 32.0f, 1152.0f, 104.0f);
    fill_setup_rect(canvas, kLayoutEdge, 64.0f, 32.0f, 1152.0f, 3.0f);

    // The header's tab: up the left side, along the top to x = 190, then down the curve to (300,
    // 136). The curve bends both ways, so the shape isn't convex, but seen from the first point
    // its points follow each other in one turning direction. That is why the bottom left corner
    // must stay first for fill_polygon's fan.
    std::vector<SDL_FPoint> header = {{64.0f, 136.0f}, {64.0f, 82.0f}};
    for (int i = 0; i <= kLayoutCurveSteps; ++i) {
        const float v = float(i) / float(kLayoutCurveSteps);
        header.push_back(SDL_FPoint{190.0f + 110.0f * v, 82.0f + 54.0f * layout_smoothstep(v)});
    }
    fill_polygon(canvas, header, kSetupBlack);
    draw_thick_line(canvas, {64.0f, 82.0f}, {190.0f, 82.0f});
    // Index 2 is the curve's first point, so the first segment ends at index 3; the two corner
    // points before it get no line here.
    for (std::size_t i = 3; i < header.size(); ++i)
        draw_thick_line(canvas, header[i - 1], header[i]);
    fill_setup_rect(canvas, kSetupWhite, 300.0f, 135.0f, 916.0f, 2.5f);
    fill_setup_rect(canvas, kSetupBlack, 64.0f, 137.0f, 1152.0f, 52.0f);
    fill_setup_rect(canvas, kSetupWhite, 64.0f, 189.0f, 1152.0f, 2.5f);
    draw_setup_text(canvas, kSetupFontTitle, title, kSetupWhite, kSetupAlignRight, 1190.0f, 32.0f, 0.0f);

    // The footer's blue band starts 2 units above the body's end at 830, which leaves no gap
    // between them.
    fill_setup_rect(canvas, kLayoutFrameBlue, 64.0f, 828.0f, 1152.0f, 100.0f);
    fill_setup_rect(canvas, kSetupBlack, 64.0f, 830.0f, 736.0f, 54.0f);
    // The slanted end of the note's black strip. The white lines below trace the same corners,
    // (880, 830) and (840, 884), so both places change together.
    fill_polygon(canvas, {{800.0f, 884.0f}, {800.0f, 830.0f}, {880.0f, 830.0f}, {840.0f, 884.0f}},
                 kSetupBlack);
    std::vector<SDL_FPoint> footer;
    for (int i = 0; i <= kLayoutCurveSteps; ++i) {
        const float v = float(i) / float(kLayoutCurveSteps);
        footer.push_back(SDL_FPoint{800.0f + 60.0f * v, 830.0f - 54.0f * layout_smoothstep(v)});
    }
    // The curve is copied before the corners are added: the fill needs the closed shape, the
    // outline only the curve.
    const std::vector<SDL_FPoint> curve = footer;
    footer.push_back({1216.0f, 776.0f});
    footer.push_back({1216.0f, 830.0f});
    footer.push_back({800.0f, 830.0f});
    fill_polygon(canvas, footer, kSetupBlack);
    draw_thick_line(canvas, {64.0f, 830.0f}, {800.0f, 830.0f});
    for (std::size_t i = 1; i < curve.size(); ++i)
        draw_thick_line(canvas, curve[i - 1], curve[i]);
    draw_thick_line(canvas, {860.0f, 776.0f}, {1216.0f, 776.0f});
    draw_thick_line(canvas, {64.0f, 884.0f}, {840.0f, 884.0f});
    draw_thick_line(canvas, {840.0f, 884.0f}, {880.0f, 830.0f});
    draw_thick_line(canvas, {880.0f, 830.0f}, {1216.0f, 830.0f});
    draw_setup_text(canvas, kSetupFontSmall, note, kSetupSoft, kSetupAlignLeft, 88.0f, 845.0f, 0.0f);
    draw_setup_text(canvas, kSetupFontSmall, version, kSetupSoft, kSetupAlignRight, 1192.0f, 791.0f, 0.0f);
}

// Expects the buttons that window_rebuild_buttons made for this frame, and a focus that indexes
// them.
void layout_setup_screen(SetupScreen& screen)
{
    SetupCanvas& canvas = screen.canvas;
    begin_setup_frame(canvas);
    draw_setup_panel(canvas, "SETUP", kLayoutNote, screen.options.version_label);
    draw_setup_text(canvas, kSetupFontSmall, "First run: Quarrytide needs your own copy of Gravel Storm",
                    kSetupWhite, kSetupAlignRight, 1190.0f, 150.0f, 0.0f);
    // A screen without a state callback shows the drop zone, as if the job were idle.
    const int state = screen.job.state ? screen.job.state() : kSetupWorkIdle;
    // The question is tested first because the job is already done while it's asked; the working
    // panel would otherwise hide it.
    if (screen.asking_consent)
        layout_question_panel(canvas);
    else if (setup_work_running(state) || state == kSetupWorkDone)
        layout_working_panel(canvas, screen.job, state);
    else if (state == kSetupWorkFailed)
        layout_failure_panel(canvas, screen.job);
    else
        layout_drop_zone(canvas, screen.drag_over);
    // A focus outside the list simply lights no button.
    for (std::size_t i = 0; i < screen.buttons.size(); ++i) {
        const SetupButton& button = screen.buttons[i];
        draw_setup_button(canvas, button.label, int(i) == screen.focused, button.x, button.y, button.width,
                          button.height);
    }
    draw_setup_text(canvas, kSetupFontSmall, screen.status, kSetupSoft, kSetupAlignCentre, 640.0f, 742.0f,
                    900.0f);
}
