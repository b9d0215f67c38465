/*
 * Paints the overlay for the current state of front_end.report: a dimmed background, then either
 * the consent question or the note screen. Both are built from the same pieces: stretched boxes,
 * button plates and text wrapped by report_wrap_lines. The pieces share kReportLayer, so the
 * drawing relies on the order of its calls, with a box first and its text after it. Buttons and
 * letters take their places from report_rects, so moving one there moves its picture as well.
 */
#include "frontend/pc_config/report_screen_draw.h"

#include <cmath>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/pc_config/glyph_text.h"
#include "frontend/pc_config/gs_art.h"
#include "frontend/pc_config/note_letters.h"
#include "frontend/pc_config/report_rects.h"
#include "frontend/pc_config/report_services.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/widgets/ui_fade.h"

namespace {

constexpr std::uint32_t kReportWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kReportPanel = 0xF0060C24u;
constexpr std::uint32_t kReportBody = 0xFFB0BAD6u;
constexpr std::uint32_t kReportAmber = 0xFFFCC400u;
constexpr std::uint32_t kReportBlack = 0xFF000000u;
constexpr std::uint32_t kReportDim = 0xA0000000u;
constexpr std::uint32_t kReportNoteFocus = 0xFF2A3C78u;
constexpr std::uint32_t kReportNoteBlur = 0xFF141E40u;
constexpr float kReportCentreX = 320.0f;
constexpr float kReportNoteWidth = 500.0f;
constexpr std::uint64_t kReportCaretMs = 400;

// The left edge that centres text on x 320, rounded down.
float report_centred_x(const GlyphArt& art, std::string_view text)
{
    // A text 101 wide would start at 269.5 and is drawn at 269, so it begins on a whole unit.
    return std::floor(kReportCentreX - static_cast<float>(glyph_text_width(art, text)) / 2.0f);
}

void report_text(Ui& ui, const GlyphArt& art, std::string_view text, std::uint32_t colour, float x, float y)
{
    glyph_text_draw(ui, art, text, kReportLayer, colour, 0, x, y);
}

// One line of wrapped text and its width.
struct ReportLine {
    std::string text;
    std::int32_t width = 0;
};

// The text's lines at most width wide, split at every blank; a word wider than the width
// keeps a line of its own. A text's width is the sum of its letters' widths, so each line's
// is kept as it grows.
std::vector<ReportLine> report_wrap_lines(const GlyphArt& art, std::string_view text, float width)
{
    // Starting with one empty line keeps back() valid and makes an empty text come out as one
    // line.
    std::vector<ReportLine> lines(1);
    const std::int32_t blank_width = glyph_text_width(art, " ");
    std::size_t at = 0;
    while (true) {
        const std::size_t blank = text.find(' ', at);
        const std::string_view word =
            text.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
        const std::int32_t word_width = glyph_text_width(art, word);
        // Fetched again on each pass, since push_back below may move the lines in memory.
        ReportLine& last = lines.back();
        // An empty line takes the next word whatever its width, which also drops blanks at the
        // very start of the text.
        if (last.text.empty()) {
            last.text = word;
            last.width = word_width;
        } else if (static_cast<float>(last.width + blank_width + word_width) > width) {
            // At width 500, a line of 450 with a blank of 8 and a word of 43 makes 501, so the
            // word starts a new line and the blank is dropped.
            lines.push_back({std::string(word), word_width});
        } else {
            last.text += ' ';
            last.text += word;
            last.width += blank_width + word_width;
        }
        if (blank == std::string_view::npos)
            break;
        // A blank at the very end leaves at equal to the size; substr accepts that and gives an
        // empty last word.
        at = blank + 1;
    }
    return lines;
}

void report_consent_draw(FrontEnd& front_end, Ui& ui)
{
    const GlyphArt& art = front_end.glyph_art;
    // The white box reaches 2 units past the panel on each side and shows as its border.
    draw_report_box(ui, kReportWhite, 88.0f, 148.0f, 464.0f, 194.0f);
    draw_report_box(ui, kReportPanel, 90.0f, 150.0f, 460.0f, 190.0f);
    const std::string_view title = "SEND CRASH REPORTS TO HELP FIX BUGS";
    report_text(ui, art, title, kReportWhite, report_centred_x(art, title), 166.0f);
    draw_wrapped_text(
        front_end, ui,
        "WHEN THE GAME CRASHES OR HANGS IT SENDS THE END OF ITS LOG, THE BUILD, YOUR SYSTEM AND "
        "GPU, YOUR SETTINGS AND THE FIGHT INPUTS. NO NAMES. CHANGE IT IN PC CONFIG, GAME.",
        kReportBody, 194.0f, 420.0f);
    const std::int32_t choice = front_end.report.choice;
    draw_report_button(front_end, ui, consent_button_rect(0), "YES", choice == 0);
    draw_report_button(front_end, ui, consent_button_rect(1), "NO", choice == 1);
}

} // namespace

void draw_report_screen(FrontEnd& front_end, Ui& ui)
{
    const ReportOverlay& r = front_end.report;
    // Staying away in the asked state too keeps the overlay out of the frame that
    // report_shot_request hands over for capture.
    if (r.screen == kReportScreenClosed || r.shot_state == kReportShotWanted ||
        r.shot_state == kReportShotAsked)
        return;
    gs_art_report(front_end.glyph_art, ui);
    SpriteDraw dim = ui_sprite(ui, kFadeTexture);
    dim.x = -32.0f;
    dim.y = -32.0f;
    dim.scale_x = 22.0f;
    dim.scale_y = 17.0f;
    dim.color = kReportDim;
    dim.blend = kReportLayer;
    dim.flags |= kSpriteWholeScreen;
    ui_draw_sprite(ui, dim);
    if (r.screen == kReportScreenNote)
        run_report_note_screen(front_end, ui);
    else
        report_consent_draw(front_end, ui);
}

void run_report_note_screen(FrontEnd& front_end, Ui& ui)
{
    const ReportOverlay& r = front_end.report;
    const GlyphArt& art = front_end.glyph_art;
    draw_report_box(ui, kReportWhite, 46.0f, 64.0f, 548.0f, 320.0f);
    draw_report_box(ui, kReportPanel, 48.0f, 66.0f, 544.0f, 316.0f);
    const std::string_view title = "REPORT A BUG";
    report_text(ui, art, title, kReportWhite, report_centred_x(art, title), 72.0f);
    const std::string_view hint = "TYPE WHAT WENT WRONG, OR PICK LETTERS: A TYPES, X DELETES";
    report_text(ui, art, hint, kReportBody, report_centred_x(art, hint), 92.0f);

    // A message takes the focus away from the note, which hides the caret and the letter row while
    // it shows.
    const bool focus = r.row == 0 && r.message_timer == 0;
    draw_report_box(ui, focus ? kReportNoteFocus : kReportNoteBlur, 62.0f, 112.0f, 516.0f, 60.0f);
    // A copy, so the caret added below does not become part of the note that is sent.
    std::string note = r.note;
    // Shown for ticks 0 to 399, hidden for 400 to 799, and so on. The caret is added before
    // wrapping, so it counts towards the width of the last word.
    if (focus && (report_services().ticks_ms() / kReportCaretMs) % 2 == 0)
        note += '_';
    const std::vector<ReportLine> lines = report_wrap_lines(art, note, kReportNoteWidth);
    for (std::size_t i = 0; i < lines.size(); ++i)
        report_text(ui, art, lines[i].text, kReportWhite, 70.0f, 116.0f + float(kReportLineStep) * float(i));

    if (focus) {
        for (std::int32_t i = 0; i < note_letter_count(); ++i) {
            const SpriteRect cell = note_letter_rect(i);
            const bool cursor = i == r.letter;
            if (cursor)
                draw_report_box(ui, kReportAmber, cell.x0, cell.y0, 12.0f, 20.0f);
            // The blank is shown as an underscore so that its cell is not empty; note_letter_at
            // still supplies the real letter when it is typed.
            const char shown = i == kNoteBlankLetter ? '_' : note_letter_at(i);
            const std::string_view letter(&shown, 1);
            const float x =
                std::floor((cell.x0 + cell.x1) / 2.0f - float(glyph_text_width(art, letter)) / 2.0f);
            report_text(ui, art, letter, cursor ? kReportBlack : kReportWhite, x, 180.0f);
        }
    }

    if (r.from_pause) {
        const std::uint32_t colour = r.row == 1 ? kReportAmber : kReportWhite;
        report_text(ui, art, "PICTURE OF THE FIGHT", colour, 66.0f, 205.0f);
        const std::string_view value = r.attach_picture ? "YES" : "NO";
        report_text(ui, art, value, colour, 572.0f - float(glyph_text_width(art, value)), 205.0f);
    }

    std::string list = "WITH IT: THE END OF THE LOG, THE BUILD, YOUR SYSTEM AND GPU, YOUR SETTINGS";
    if (r.from_pause && r.attach_picture)
        list += ", THE PICTURE";
    // The ending closes the sentence in both cases: with a picture and a live fight it reads YOUR
    // SETTINGS, THE PICTURE AND THE FIGHT INPUTS.
    list += front_end.fight.live ? " AND THE FIGHT INPUTS." : ".";
    const std::int32_t list_lines =
        draw_wrapped_text(front_end, ui, list, kReportBody, 230.0f, kReportNoteWidth);
    // The message starts below the list however long that is: after two lines, at 232 + 34 = 266.
    if (r.message_timer > 0)
        draw_wrapped_text(front_end, ui, r.message, kReportAmber,
                          232.0f + float(kReportLineStep * list_lines), kReportNoteWidth);

    draw_report_button(front_end, ui, note_button_rect(0), "SEND", r.row == 2 && r.choice == 0);
    draw_report_button(front_end, ui, note_button_rect(1), "CANCEL", r.row == 2 && r.choice == 1);
}

void draw_report_box(Ui& ui, std::uint32_t colour, float x, float y, float w, float h)
{
    SpriteDraw box = ui_sprite(ui, kFadeTexture);
    const std::int32_t tw = ui_texture_width(ui, kFadeTexture);
    const std::int32_t th = ui_texture_height(ui, kFadeTexture);
    box.x = x;
    box.y = y;
    // The scale is size over texture size, so 548 on a 32-wide texture gives 17.125. A size of 0
    // counts as 1 to avoid dividing by zero.
    box.scale_x = w / float(tw > 0 ? tw : 1);
    box.scale_y = h / float(th > 0 ? th : 1);
    box.color = colour;
    box.blend = kReportLayer;
    box.flags = 4;
    ui_draw_sprite(ui, box);
}

void draw_report_button(FrontEnd& front_end, Ui& ui, const SpriteRect& rect, std::string_view label,
                        bool selected)
{
    const GlyphArt& art = front_end.glyph_art;
    // The plate is drawn with an empty label and the words are added on top, which lets them be
    // centred in rect: a 60-wide label on 104 to 296 starts at 170.
    glyph_label_draw(ui, art, "", selected, kReportLayer, selected ? kSpritePulseHigh : 0u, rect.x0, rect.y0);
    const float x = std::floor((rect.x0 + rect.x1) / 2.0f - float(glyph_text_width(art, label)) / 2.0f);
    report_text(ui, art, label, selected ? kReportBlack : kReportAmber, x, rect.y0 + 12.0f);
}

std::int32_t draw_wrapped_text(FrontEnd& front_end, Ui& ui, std::string_view text, std::uint32_t colour,
                               float top, float width)
{
    const GlyphArt& art = front_end.glyph_art;
    const std::vector<ReportLine> lines = report_wrap_lines(art, text, width);
    for (std::size_t i = 0; i < lines.size(); ++i)
        report_text(ui, art, lines[i].text, colour, std::floor(kReportCentreX - float(lines[i].width) / 2.0f),
                    top + float(kReportLineStep) * float(i));
    return static_cast<std::int32_t>(lines.size());
}
