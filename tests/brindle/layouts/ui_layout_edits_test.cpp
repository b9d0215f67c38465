/*
 * Exercises the free functions that edit UiLayout values in memory: finding, removing and
 * upserting objects and variants, choosing the best variant for a window, drawing unused ids and
 * combining rectangles. Small builders make layouts in which just the fields under test matter,
 * and lookups are checked by comparing the returned pointer with an element of the list passed in.
 * The variant choice is covered by hand-picked cases, whose scores a local float model reproduces,
 * and by random lists answered by the model behind run_layouts_model. Id drawing runs once with
 * its default source and otherwise with an injected IdDraw, which makes collisions repeatable.
 */
#include "brindle/layouts/ui_layout_edits.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "brindle/support/layouts_model.h"
#include "support/test_support.h"

namespace {

// Two calls with equal id, size and form factor give the same variant key, so the label is what
// tells such copies apart in the upsert test.
UiLayout edits_variant(std::int32_t id, std::int32_t width, std::int32_t height,
                       UiFormFactor form_factor = UiFormFactor::Desktop, std::string label = "v")
{
    UiLayout layout;
    layout.id = id;
    layout.label = std::move(label);
    layout.width = width;
    layout.height = height;
    layout.form_factor = form_factor;
    return layout;
}

UiLayout edits_with_objects(std::vector<UiLayoutObject> objects)
{
    UiLayout layout = edits_variant(1, 1, 1);
    layout.objects = std::move(objects);
    return layout;
}

// Keeps order and duplicates, so one comparison shows both which objects survived an edit and that
// their order did not change.
std::vector<std::int32_t> edits_object_ids(const UiLayout& layout)
{
    std::vector<std::int32_t> ids;
    for (const UiLayoutObject& object : layout.objects)
        ids.push_back(object.id);
    return ids;
}

// ---- objects ---------------------------------------------------------------------

TEST(LayoutObjects, FindFirstByIdAndLabel)
{
    // Id 1 and the empty label each occur twice, so a search that returned the last match would
    // fail. The label with an embedded NUL needs its explicit length, since a plain literal would
    // end at "a".
    UiLayout layout = edits_with_objects({{1, "a", 0, 0, 0, 0},
                                          {2, "", 0, 0, 0, 0},
                                          {1, "b", 0, 0, 0, 0},
                                          {3, "", 0, 0, 0, 0},
                                          {4, std::string("a\0b", 3), 0, 0, 0, 0}});
    // Comparing addresses rather than values shows that the result points into the layout's own
    // vector, so a caller can edit the object through it.
    EXPECT_EQ(layout_find_object(layout, 1), &layout.objects[0]);
    EXPECT_EQ(layout_find_object(layout, 3), &layout.objects[3]);
    EXPECT_EQ(layout_find_object(layout, 9), nullptr);
    EXPECT_EQ(layout_find_object_by_label(layout, "b"), &layout.objects[2]);
    EXPECT_EQ(layout_find_object_by_label(layout, ""), &layout.objects[1]);
    EXPECT_EQ(layout_find_object_by_label(layout, std::string_view("a\0b", 3)), &layout.objects[4]);
    EXPECT_EQ(layout_find_object_by_label(layout, "B"), nullptr);
    // Goes through a const reference, so the lookup must also work on a layout that may not be
    // changed.
    const UiLayout& c = layout;
    EXPECT_EQ(layout_find_object(c, 2), &c.objects[1]);
}

TEST(LayoutObjects, Removals)
{
    struct Case {
        const char* name;
        bool by_id;
        std::int32_t id;
        std::string label;
        bool removed;
        std::vector<std::int32_t> left;
    };
    // Matches sit apart from each other, so a removal that stopped at the first one would show.
    // Label "x" belongs to the first object (id 1) and the fourth (id 5); removing both leaves 5,
    // 2, 3, 5, where the remaining 5s are labelled "a" and "d".
    const std::vector<Case> cases = {
        {"id_absent", true, 9, "", false, {1, 5, 2, 5, 3, 5}},
        {"id_three", true, 5, "", true, {1, 2, 3}},
        {"label_absent", false, 0, "zz", false, {1, 5, 2, 5, 3, 5}},
        {"label_two", false, 0, "x", true, {5, 2, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiLayout layout = edits_with_objects({{1, "x", 0, 0, 0, 0},
                                              {5, "a", 0, 0, 0, 0},
                                              {2, "b", 0, 0, 0, 0},
                                              {5, "x", 0, 0, 0, 0},
                                              {3, "c", 0, 0, 0, 0},
                                              {5, "d", 0, 0, 0, 0}});
        const bool removed = c.by_id ? layout_remove_objects_by_id(layout, c.id)
                                     : layout_remove_objects_by_label(layout, c.label);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(edits_object_ids(layout), c.left);
    }
}

TEST(LayoutObjects, UpsertChangesTheFirstOrAppends)
{
    // With id 7 present twice, the upsert must overwrite the first entry completely and leave the
    // second as it was. The later upsert of id 8 finds no match and goes to the end.
    UiLayout layout = edits_with_objects({{7, "a", 0, 0, 0, 0}, {7, "b", 1, 1, 1, 1}});
    layout_upsert_object(layout, UiLayoutObject{7, "new", 0.1f, 0.2f, 0.3f, 0.4f});
    ASSERT_EQ(layout.objects.size(), 2u);
    EXPECT_EQ(layout.objects[0].label, "new");
    EXPECT_EQ(layout.objects[0].h, 0.4f);
    EXPECT_EQ(layout.objects[1].label, "b");
    EXPECT_EQ(layout.objects[1].x, 1.0f);
    layout_upsert_object(layout, UiLayoutObject{8, "c", 0, 0, 0, 0});
    EXPECT_EQ(edits_object_ids(layout), (std::vector<std::int32_t>{7, 7, 8}));
}

// ---- variants --------------------------------------------------------------------

// An independent float32 model of the score, term by term.
float edits_model_score(std::int32_t W, std::int32_t H, std::int32_t w, std::int32_t h)
{
    // A size that is not positive gets the worst possible score, which also keeps the division by
    // H or h from meeting zero. Past this point all four values are at least 1, so the int32
    // differences below cannot overflow.
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
        return std::numeric_limits<float>::max();
    // The volatile stores force each intermediate to be rounded to float, so no wider precision
    // carries over into the next step and exact comparisons of two scores are meaningful.
    volatile float aspect = std::fabs(float(W) / float(H) - float(w) / float(h));
    volatile float dx = float(W - w);
    volatile float dy = float(H - h);
    volatile float sum = dx * dx + dy * dy;
    volatile float distance = std::sqrt(float(sum));
    return float(aspect * 1000.0f) + float(distance);
}

TEST(LayoutVariants, BestVariantCases)
{
    struct Case {
        const char* name;
        std::vector<UiLayout> layouts;
        std::int32_t W, H;
        UiFormFactor form_factor;
        int expected; // index into layouts, -1 for none
    };
    // The requested form factor outranks the score: a 100x100 Phone variant beats an exact
    // 1280x720 Desktop one when Phone is asked for. Variants of other form factors count when the
    // id has none of the requested one. Equal scores go to the earlier entry, which the reversed
    // pair proves. A zero or negative size is never chosen, even as the sole candidate, so a 10x10
    // variant wins over 1280x-720.
    const std::vector<Case> cases = {
        {"closer_1080",
         {edits_variant(1, 1280, 720), edits_variant(1, 1920, 1080)},
         2560,
         1440,
         UiFormFactor::Desktop,
         1},
        {"exact",
         {edits_variant(1, 800, 600), edits_variant(1, 1024, 768)},
         1024,
         768,
         UiFormFactor::Desktop,
         1},
        {"same_aspect_wins",
         {edits_variant(1, 1280, 720), edits_variant(1, 1280, 800)},
         1440,
         900,
         UiFormFactor::Desktop,
         1},
        {"tie_earlier",
         {edits_variant(1, 1280, 720), edits_variant(1, 1920, 1080)},
         1600,
         900,
         UiFormFactor::Desktop,
         0},
        {"tie_earlier_reversed",
         {edits_variant(1, 1920, 1080), edits_variant(1, 1280, 720)},
         1600,
         900,
         UiFormFactor::Desktop,
         0},
        {"other_form_factor",
         {edits_variant(1, 1280, 720, UiFormFactor::Phone), edits_variant(1, 640, 480, UiFormFactor::Tablet)},
         1280,
         720,
         UiFormFactor::Desktop,
         0},
        {"wanted_form_factor_first",
         {edits_variant(1, 1280, 720), edits_variant(1, 100, 100, UiFormFactor::Phone)},
         1280,
         720,
         UiFormFactor::Phone,
         1},
        {"zero_window_width",
         {edits_variant(1, 1280, 720, UiFormFactor::Phone)},
         0,
         720,
         UiFormFactor::Desktop,
         -1},
        {"zero_window_height_same_form", {edits_variant(1, 1280, 720)}, 1280, 0, UiFormFactor::Desktop, -1},
        {"zero_width_never", {edits_variant(1, 0, 720)}, 1280, 720, UiFormFactor::Desktop, -1},
        {"negative_height_never",
         {edits_variant(1, 1280, -720), edits_variant(1, 10, 10)},
         1280,
         720,
         UiFormFactor::Desktop,
         1},
        {"other_id", {edits_variant(2, 1280, 720)}, 1280, 720, UiFormFactor::Desktop, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UiLayout* best = best_layout_variant(c.layouts, 1, c.W, c.H, c.form_factor);
        EXPECT_EQ(best, c.expected < 0 ? nullptr : &c.layouts[static_cast<std::size_t>(c.expected)]);
    }
}

TEST(LayoutVariants, ScoresOfTheExamples)
{
    // Equal aspects leave just the distance: 2560x1440 against 1280x720 gives sqrt(1280² + 720²),
    // about 1468.6. For 1440x900 against 1280x720 the aspects 1.6 and 1.778 add about 177.8 to a
    // distance of 240.8, giving 418.6, so 1280x800 wins with 188.7.
    EXPECT_NEAR(edits_model_score(2560, 1440, 1280, 720), 1468.6f, 0.05f);
    EXPECT_NEAR(edits_model_score(2560, 1440, 1920, 1080), 734.3f, 0.05f);
    EXPECT_NEAR(edits_model_score(1440, 900, 1280, 800), 188.7f, 0.05f);
    EXPECT_NEAR(edits_model_score(1440, 900, 1280, 720), 418.6f, 0.05f);
    // The differences are 320 and 180 in one case and -320 and -180 in the other, so their squares
    // match exactly; the tie cases above depend on this equality.
    EXPECT_EQ(edits_model_score(1600, 900, 1280, 720), edits_model_score(1600, 900, 1920, 1080));
    EXPECT_EQ(edits_model_score(1024, 768, 1024, 768), 0.0f);
}

// Random variant lists against the numpy float32 model of the choice; the sizes come
// from a few common ones (so ties and equal aspects occur), from a small range around
// zero and from the whole positive range, where float32 rounds the differences.
TEST(LayoutVariants, RandomListsAgainstNumpy)
{
    std::mt19937 random(1234);
    std::uniform_int_distribution<std::int32_t> small(0, 6);
    std::uniform_int_distribution<std::int32_t> near_zero(-50, 4000);
    std::uniform_int_distribution<std::int32_t> positive(1, std::numeric_limits<std::int32_t>::max());
    static constexpr std::int32_t kCommon[] = {720, 768, 800, 900, 1080, 1280, 1440, 1600, 1920, 2560};
    // The draw 0 to 6 taken modulo 3 gives 0 three times in seven and 1 or 2 twice each, so common
    // sizes come up somewhat more often than the other two kinds.
    const auto size = [&]() {
        switch (small(random) % 3) {
        case 0:
            // Adding 50 lifts the range -50..4000 to 0..4050, so the value is not negative when it
            // is cast and reduced to an index.
            return kCommon[static_cast<std::size_t>(near_zero(random) + 50) % std::size(kCommon)];
        case 1:
            return near_zero(random);
        default:
            return positive(random);
        }
    };
    std::vector<std::vector<UiLayout>> lists;
    std::vector<std::array<std::int32_t, 3>> windows;
    std::string cases;
    for (int round = 0; round < 3000; ++round) {
        std::vector<UiLayout> layouts;
        const std::int32_t W = size();
        const std::int32_t H = size();
        const std::int32_t form_factor = small(random) % 3;
        cases += std::to_string(W) + " " + std::to_string(H) + " " + std::to_string(form_factor);
        // From zero to six variants, so empty lists occur too. Their ids are 0, 1 or 2 while the
        // lookup asks for 1, which leaves some lists without a candidate.
        for (int i = small(random); i > 0; --i) {
            layouts.push_back(edits_variant(small(random) % 3, size(), size(),
                                            static_cast<UiFormFactor>(small(random) % 3)));
            // The text is taken from the stored variant because the two size() arguments may be
            // evaluated in either order; this way the model sees the same width and height as the
            // code under test.
            const UiLayout& v = layouts.back();
            cases += " " + std::to_string(v.id) + "," + std::to_string(v.width) + "," +
                     std::to_string(v.height) + "," + std::to_string(static_cast<int>(v.form_factor));
        }
        cases += "\n";
        lists.push_back(std::move(layouts));
        windows.push_back({W, H, form_factor});
    }
    const qt_test::TempDir dir;
    qt_test::write_file(dir / "cases.txt", cases);
    const std::vector<std::string> model =
        brindle_test::run_layouts_model({"best", (dir / "cases.txt").string()});
    // The model answers one line per case. Without equal counts the loop below would pair answers
    // with the wrong lists.
    ASSERT_EQ(model.size(), lists.size());
    for (std::size_t round = 0; round < lists.size(); ++round) {
        const auto& [W, H, form_factor] = windows[round];
        const UiLayout* best =
            best_layout_variant(lists[round], 1, W, H, static_cast<UiFormFactor>(form_factor));
        const long expected = std::stol(model[round]);
        ASSERT_EQ(best, expected < 0 ? nullptr : &lists[round][static_cast<std::size_t>(expected)])
            << "round " << round;
    }
}

TEST(LayoutVariants, FindSeesEveryKey)
{
    // Width 0 is never a best variant, yet the exact lookup must find it. The third entry repeats
    // the first one's key, so the lookup must return the earlier of the two.
    std::vector<UiLayout> layouts = {edits_variant(1, 0, 720), edits_variant(1, 0, 720, UiFormFactor::Tablet),
                                     edits_variant(1, 0, 720)};
    EXPECT_EQ(find_layout_variant(layouts, 1, 0, 720, UiFormFactor::Desktop), &layouts[0]);
    EXPECT_EQ(find_layout_variant(layouts, 1, 0, 720, UiFormFactor::Tablet), &layouts[1]);
    EXPECT_EQ(find_layout_variant(layouts, 1, 0, 720, UiFormFactor::Phone), nullptr);
    EXPECT_EQ(find_layout_variant(layouts, 2, 0, 720, UiFormFactor::Desktop), nullptr);
}

TEST(LayoutVariants, UpsertLeavesOneInThePlaceOfTheFirst)
{
    // The key of entries 0, 2 and 4 equals the given one. The first is replaced in place and the
    // other two are erased, while id 2 and the Phone variant keep their order, giving "new", id 2,
    // "p".
    std::vector<UiLayout> layouts = {edits_variant(1, 10, 10, UiFormFactor::Desktop, "a"),
                                     edits_variant(2, 5, 5),
                                     edits_variant(1, 10, 10, UiFormFactor::Desktop, "b"),
                                     edits_variant(1, 10, 10, UiFormFactor::Phone, "p"),
                                     edits_variant(1, 10, 10, UiFormFactor::Desktop, "c")};
    UiLayout given = edits_variant(1, 10, 10, UiFormFactor::Desktop, "new");
    given.objects = {{3, "o", 0, 0, 0, 0}};
    upsert_layout_variant(layouts, given);
    ASSERT_EQ(layouts.size(), 3u);
    EXPECT_EQ(layouts[0].label, "new");
    EXPECT_EQ(layouts[0].objects.size(), 1u);
    EXPECT_EQ(layouts[1].id, 2);
    EXPECT_EQ(layouts[2].label, "p");

    upsert_layout_variant(layouts, edits_variant(9, 1, 1));
    ASSERT_EQ(layouts.size(), 4u);
    EXPECT_EQ(layouts[3].id, 9);
}

// ---- ids -------------------------------------------------------------------------

TEST(LayoutIds, PickersStayInTheirRanges)
{
    const UiLayout layout = edits_with_objects({{1, "a", 0, 0, 0, 0}});
    // The lowest eight-digit id is already taken, and so is object id 1 above, hence the expected
    // minimum of 2 for objects. The draws are random here, so the loop checks ranges and not a
    // particular collision.
    const std::vector<UiLayout> layouts = {edits_variant(10000000, 1, 1)};
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t object_id = pick_unique_object_id(layout);
        EXPECT_GE(object_id, 2);
        EXPECT_LE(object_id, 99999999);
        const std::int32_t layout_id = pick_unique_layout_id(layouts);
        EXPECT_EQ(std::to_string(layout_id).size(), 8u);
        EXPECT_NE(layout_id, 10000000);
    }
}

TEST(LayoutIds, FallbackAfterEveryDrawCollides)
{
    struct Case {
        const char* name;
        bool objects;
        std::int32_t lo, hi;
    };
    for (const Case c : {Case{"object", true, 1, 99999999}, Case{"layout", false, 10000000, 99999999}}) {
        SCOPED_TRACE(c.name);
        int draws = 0;
        // Returns 5 whatever range is asked for, and 5 is in use in both cases. The picker gives
        // up after 4097 draws and returns the drawn value although it is taken, and for layouts
        // although it lies below 10000000. A caller therefore cannot rely on uniqueness without
        // exception.
        const IdDraw always_taken = [&](std::int32_t lo, std::int32_t hi) {
            EXPECT_EQ(lo, c.lo);
            EXPECT_EQ(hi, c.hi);
            ++draws;
            return 5;
        };
        const std::int32_t id =
            c.objects ? pick_unique_object_id(edits_with_objects({{5, "a", 0, 0, 0, 0}}), always_taken)
                      : pick_unique_layout_id({edits_variant(5, 1, 1)}, always_taken);
        EXPECT_EQ(id, 5);
        EXPECT_EQ(draws, 4097);
    }
}

TEST(LayoutIds, AFreeIdIsTakenAtOnce)
{
    // Ids 3 and 1 are taken, so the third draw, 2, is the first free one. The count of 3 shows
    // that the picker stops there and leaves the 4 undrawn.
    std::vector<std::int32_t> given = {3, 1, 2, 4};
    std::size_t next = 0;
    const IdDraw draw = [&](std::int32_t, std::int32_t) { return given[next++]; };
    EXPECT_EQ(pick_unique_object_id(edits_with_objects({{3, "", 0, 0, 0, 0}, {1, "", 0, 0, 0, 0}}), draw), 2);
    EXPECT_EQ(next, 3u);
}

// ---- rectangles ------------------------------------------------------------------

TEST(LayoutRects, TransformOverlapIntersection)
{
    // Fractions scale by the parent's size and the position is then offset: x = 100 + 0.25 * 800 =
    // 300, y = 50 + 0.5 * 600 = 350, w = 400, h = 150. These fractions are exact in binary, so
    // equality can be tested directly.
    EXPECT_EQ(layout_rect_transform(100, 50, 800, 600, 0.25f, 0.5f, 0.5f, 0.25f),
              (UiLayoutRect{300, 350, 400, 150}));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        UiLayoutRect a, b;
        bool overlap;
        UiLayoutRect common;
    };
    // Edges that merely touch do not overlap, since one rectangle ends at x = 10 where the other
    // starts. In "crossing", 0..10 and 5..15 share 5..10, hence a width of 5. Without overlap the
    // intersection is a default rectangle.
    const std::vector<Case> cases = {
        {"touching", {0, 0, 10, 10}, {10, 0, 5, 5}, false, {}},
        {"crossing", {0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}},
        {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {"apart_below", {0, 0, 10, 10}, {0, 11, 10, 10}, false, {}},
        {"nan_in_a", {nan, 0, 10, 10}, {5, 5, 10, 10}, false, {}},
        {"nan_in_b", {0, 0, 10, 10}, {nan, 5, 10, 10}, false, {}},
        {"nan_size_in_b", {0, 0, 10, 10}, {5, 5, 10, nan}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layout_rects_overlap(c.a, c.b), c.overlap);
        // Both argument orders are tried because comparisons with NaN are false and std::min or
        // std::max would then return a result that depends on the order.
        EXPECT_EQ(layout_rects_overlap(c.b, c.a), c.overlap);
        EXPECT_EQ(layout_rect_intersection(c.a, c.b), c.common);
        EXPECT_EQ(layout_rect_intersection(c.b, c.a), c.common);
    }
}

} // namespace
