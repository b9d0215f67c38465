/*
 * Cuts letters out of UI pictures and writes their rectangles as text. cook_ui_images indexes the
 * pictures by id, finds the runs of inked columns in each one it needs, pairs them with the
 * letters the picture spells, and stores the pairs in one of two fonts. Pairing goes by position,
 * so a label or button whose run count differs from its letter count is left out whole. The first
 * glyph of a letter stays, so the order of tables and passes decides which picture supplies it.
 */
#include "cook/readers/cook_gs_art.h"

#include "cook/readers/load_picture.h"
#include "packs/cook_options.h"
#include "sexp/sexp.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>

#include <SDL3/SDL_log.h>

namespace {

struct Label {
    int id;
    const char* text;
};

// Order matters, since the first picture with a letter supplies its glyph. The letters of NORMAL
// and OFF all occur further up, so these two serve only when an earlier label was left out.
constexpr Label kLabels[] = {
    {1600, "CONTROL TYPE"},
    {1603, "VIEW CHANGE TYPE"},
    {1617, "BEGINNER MODE"},
    {1618, "DASH"},
    {1619, "DEFAULT"},
    {1620, "EXIT"},
    {1621, "JUMP"},
    {1622, "CUSTOM"},
    {1623, "LEFT ARM WEAPONS"},
    {1624, "LEFT BACKPACK WEAPONS"},
    {1625, "LEFT STEP"},
    {1628, "OPTICAL CAMOUFLAGE"},
    {1629, "RIGHT ARM WEAPONS"},
    {1630, "RIGHT BACKPACK WEAPONS"},
    {1631, "RIGHT STEP"},
    {1632, "TYPE C"},
    {1601, "NORMAL"},
    {1626, "OFF"},
};

// The ten digits have consecutive ids, from '0' at 3734 to '9' at 3743.
constexpr int kFirstDigit = 3734;

struct Punctuation {
    int id;
    char letter;
};

constexpr Punctuation kPunctuation[] = {{3744, ','}, {3746, ':'}, {3747, '.'},
                                        {3748, '-'}, {3749, '+'}, {3750, '/'}};

constexpr int kTimesSign = 3756;

constexpr std::string_view kImagesFolder = "ui/images/";

// lit is the id written beside id in the "(lit ...)" lines; its picture is not loaded here.
struct Button {
    int id;
    int lit;
    const char* text;
};

constexpr Button kButtons[] = {
    {2118, 2119, "SOUND CONFIG"}, {2125, 2126, "SCREEN ADJUST"}, {2108, 2109, "EXIT"},
    {2515, 2516, "BGM TEST"},     {2517, 2518, "BGM VOLUME"},    {2639, 2640, "KEEP SV"},
    {2524, 2525, "SE TEST"},      {2526, 2527, "SE VOLUME"},     {2110, 2111, "DEFAULT"},
};

constexpr int kThinSpace = 9;
constexpr int kThinBaselineDefault = 17;
constexpr int kButtonBaseline = 22;
constexpr int kButtonSpace = 6;
// Columns and rows left out at each edge of a button, so that yellow pixels there start no run.
constexpr int kButtonMarginX = 6;
constexpr int kButtonMarginY = 7;

// Spaces leave no ink and so no run: "TYPE C" gives five letters to set against five runs.
std::string letters_of(const char* text)
{
    std::string out;
    for (const char* c = text; *c; ++c) {
        if (*c != ' ') {
            out.push_back(*c);
        }
    }
    return out;
}

std::vector<GlyphRun> whole_runs(const CookImage& image)
{
    return find_glyph_runs(image, is_red_ink, 0, image.width, 0, image.height);
}

} // namespace

// Green and blue are not tested, so any pixel with enough red and alpha counts.
bool is_red_ink(const std::uint8_t* px)
{
    return px[3] > 100 && px[0] > 140;
}

// The low limit on blue keeps white out, which passes the other three tests.
bool is_yellow_ink(const std::uint8_t* px)
{
    return px[3] >= 128 && px[0] > 150 && px[1] > 110 && px[2] < 90;
}

bool load_cook_image(CookImageSet& set, int id, CookImage& out)
{
    const auto it = set.paths.find(id);
    if (it == set.paths.end()) {
        return false;
    }
    // An empty name is no picture: left out like a missing one, without reading the folder.
    if (it->second.size() <= kImagesFolder.size()) {
        if (!set.empty_name_told) {
            set.empty_name_told = true;
            SDL_Log("cook: gs art: no (empty name) for image %d", id);
        }
        return false;
    }
    const std::string path = set.data_folder + "/" + it->second;
    std::string error;
    if (!load_picture(path, out, error)) {
        SDL_Log("cook: gs art: no %s", path.c_str());
        return false;
    }
    // Recorded only after loading, so a failed picture never becomes a source. One loaded twice is
    // listed twice until cook_ui_images thins the list.
    if (set.sources) {
        set.sources->push_back(it->second);
    }
    return true;
}

// x0 is a run's first column and x1 the one after its last: ink in columns 3, 4, 5 and 8 gives the
// runs 3 to 6 and 8 to 9. Letters that touch share a run, and a letter with an empty column inside
// gives two.
std::vector<GlyphRun> find_glyph_runs(const CookImage& image, bool (*ink)(const std::uint8_t*), int x_begin,
                                      int x_end, int y_begin, int y_end)
{
    std::vector<GlyphRun> runs;
    x_begin = std::max(x_begin, 0);
    x_end = std::min(x_end, image.width);
    y_begin = std::max(y_begin, 0);
    y_end = std::min(y_end, image.height);
    if (y_begin >= y_end) {
        return runs;
    }
    // The lowest ink row of a column, or -1 when it holds none.
    auto column_bottom = [&](int x) {
        int bottom = -1;
        for (int y = y_begin; y < y_end; ++y) {
            // In a picture 10 pixels wide, column 3 of row 2 starts at byte (2 * 10 + 3) * 4 = 92.
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            if (ink(&image.pixels[at])) {
                bottom = y;
            }
        }
        return bottom;
    };
    int x = x_begin;
    while (x < x_end) {
        if (column_bottom(x) < 0) {
            ++x;
            continue;
        }
        GlyphRun run{x, x, 0};
        int e = x;
        // Starts again at x, whose ink is known, so e moves at least one column and the outer loop
        // advances.
        while (e < x_end) {
            const int b = column_bottom(e);
            if (b < 0) {
                break;
            }
            run.bottom = std::max(run.bottom, b);
            ++e;
        }
        run.x1 = e;
        runs.push_back(run);
        x = e;
    }
    return runs;
}

// A vote, so a letter reaching below the line does not shift the result: 17, 17, 19 gives 17. The
// map runs upwards and only a higher count replaces the best, which settles ties for the smaller
// bottom.
int common_run_bottom(const std::vector<GlyphRun>& runs)
{
    std::map<int, int> counts;
    for (const GlyphRun& r : runs) {
        ++counts[r.bottom];
    }
    int best = 0;
    int best_count = 0;
    for (const auto& [bottom, count] : counts) {
        if (count > best_count) {
            best = bottom;
            best_count = count;
        }
    }
    return best;
}

// Widens each run by one column a side, but not past the middle of the gap to its neighbour: runs
// 3 to 6 and 8 to 9 give glyphs that meet at column 7. The left edge rounds down and the right
// edge up, so a gap of one column goes to both glyphs without taking in the neighbour's ink.
void add_font_glyphs(CutFont& font, int id, const CookImage& image, const std::vector<GlyphRun>& runs,
                     std::string_view letters, int baseline)
{
    for (std::size_t i = 0; i < runs.size() && i < letters.size(); ++i) {
        const auto c = static_cast<unsigned char>(letters[i]);
        if (font.glyphs.count(c)) {
            continue;
        }
        int left = std::max(runs[i].x0 - 1, 0);
        if (i > 0) {
            left = std::max(left, (runs[i].x0 + runs[i - 1].x1) / 2);
        }
        int right = std::min(image.width, runs[i].x1 + 1);
        if (i + 1 < runs.size()) {
            right = std::min(right, (runs[i].x1 + runs[i + 1].x0 + 1) / 2);
        }
        font.glyphs[c] = CutGlyph{id, left, right, baseline, image.height};
    }
}

// A glyph line gives the letter as its character code, 65 for 'A', so punctuation needs no
// quoting. Picture id, left, right, baseline and height follow.
void write_font_metrics(std::string& text, const char* name, const CutFont& font)
{
    char line[160];
    std::snprintf(line, sizeof line, "(font %s (baseline %d) (space %d))\n", name, font.baseline, font.space);
    text += line;
    for (const auto& [c, g] : font.glyphs) {
        std::snprintf(line, sizeof line, "(glyph %s %u %d %d %d %d %d)\n", name, static_cast<unsigned>(c),
                      g.image_id, g.left, g.right, g.baseline, g.height);
        text += line;
    }
}

bool cook_ui_images(const CookOptions& options, std::vector<std::uint8_t>& payload,
                    std::vector<std::string>& sources, std::string& error)
{
    sources.clear();
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(options.data_folder + "/ui/images.sexp", doc, error)) {
        return false;
    }
    CookImageSet set;
    set.data_folder = options.data_folder;
    set.sources = &sources;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "image")) {
            continue;
        }
        const int id = bsexp::sexp_int_by_key(form, "id").value_or(-1);
        // A line without a file leaves just the folder, which load_cook_image takes for an empty
        // name. A repeated id keeps its last line.
        set.paths[id] = std::string(kImagesFolder) + bsexp::sexp_string_by_key(form, "file").value_or("");
    }

    CutFont thin;
    std::vector<int> baselines;
    for (const Label& label : kLabels) {
        CookImage image;
        if (!load_cook_image(set, label.id, image)) {
            continue;
        }
        const auto runs = whole_runs(image);
        const std::string letters = letters_of(label.text);
        if (runs.size() != letters.size()) {
            continue;
        }
        const int b = common_run_bottom(runs);
        baselines.push_back(b);
        add_font_glyphs(thin, label.id, image, runs, letters, b);
    }
    std::sort(baselines.begin(), baselines.end());
    // The median, so that a few odd labels do not move the font's baseline. With an even count it
    // is the upper of the middle two: 16 and 17 give 17.
    thin.baseline = baselines.empty() ? kThinBaselineDefault : baselines[baselines.size() / 2];
    thin.space = kThinSpace;

    CookImage reference;
    // Without the '0' picture there is no baseline to share, so all digits and signs are left out.
    if (load_cook_image(set, kFirstDigit, reference)) {
        const auto first = whole_runs(reference);
        // Digits and signs share the baseline of '0': placed by its own ink, a '-' would drop onto
        // the line.
        const int digit_baseline = first.empty() ? reference.height - 1 : first.front().bottom;
        auto add_whole = [&](int id, char letter) {
            CookImage image;
            if (!load_cook_image(set, id, image)) {
                return;
            }
            const auto runs = whole_runs(image);
            if (runs.empty()) {
                return;
            }
            // One run from the first ink to the last keeps a sign of several parts a single glyph.
            const std::vector<GlyphRun> whole{{runs.front().x0, runs.back().x1, runs.front().bottom}};
            add_font_glyphs(thin, id, image, whole, std::string_view(&letter, 1), digit_baseline);
        };
        for (int k = 0; k < 10; ++k) {
            add_whole(kFirstDigit + k, static_cast<char>('0' + k));
        }
        for (const Punctuation& p : kPunctuation) {
            add_whole(p.id, p.letter);
        }
        CookImage sign;
        if (load_cook_image(set, kTimesSign, sign)) {
            const auto runs = whole_runs(sign);
            // The last run is taken as the sign, and a picture with a single run gives none. The
            // letter is a small x, which does not collide with the X of EXIT.
            if (runs.size() >= 2) {
                add_font_glyphs(thin, kTimesSign, sign, {runs.back()}, "x", digit_baseline);
            }
        }
    }

    CutFont button;
    std::map<int, int> lit;
    for (const Button& b : kButtons) {
        CookImage image;
        if (!load_cook_image(set, b.id, image)) {
            continue;
        }
        // In a picture smaller than the margins the range is empty, so no run is found and the
        // count test leaves it out.
        const auto runs = find_glyph_runs(image, is_yellow_ink, kButtonMarginX, image.width - kButtonMarginX,
                                          kButtonMarginY, image.height - kButtonMarginY);
        const std::string letters = letters_of(b.text);
        if (runs.size() != letters.size()) {
            continue;
        }
        add_font_glyphs(button, b.id, image, runs, letters, common_run_bottom(runs));
        // Only a button whose letters were cut gets a lit line.
        lit[b.id] = b.lit;
    }
    button.baseline = kButtonBaseline;
    button.space = kButtonSpace;

    std::string text =
        "; PC CONFIG's letters, cut from the original's art by the cook (src/cook/cook_gs_art)\n";
    write_font_metrics(text, "thin", thin);
    write_font_metrics(text, "button", button);
    char line[64];
    for (const auto& [id, paired] : lit) {
        std::snprintf(line, sizeof line, "(lit %d %d)\n", id, paired);
        text += line;
    }
    payload.assign(text.begin(), text.end());
    std::sort(sources.begin(), sources.end());
    // unique drops only neighbours, so the sort must come first. The '0' picture, loaded as the
    // reference and again as a digit, is one such repeat.
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    return true;
}
