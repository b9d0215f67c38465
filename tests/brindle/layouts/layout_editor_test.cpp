/*
 * Drives the layout editor frame by frame with made-up pointer positions and key flags, then
 * checks the objects, the selection and the undo history. Most tests use a fixture that keeps one
 * editor state and one layout together, since the selection holds indices into that layout's
 * objects. A press grabs objects, held frames write their new places and a release ends the drag
 * and records the result. The history holds whole layouts and needs one recorded before the first
 * edit, which the fixture does when it is built.
 */
#include "brindle/layouts/layout_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr float kEditorView = 1000.0f;

UiLayoutObject editor_object(std::int32_t id, float x, float y, float w, float h)
{
    return UiLayoutObject{id, "", x, y, w, h};
}

// A layout shown at the origin, 1000 pixels a unit, so a pointer in units is easy to read.
struct EditorFixture {
    LayoutEditorState state;
    UiLayout layout;

    // Snapping is off unless asked for, so the expected places are plain sums of the pointer's
    // movement.
    explicit EditorFixture(std::vector<UiLayoutObject> objects, bool snap = false)
    {
        layout.id = 10000001;
        layout.width = 1280;
        layout.height = 720;
        layout.objects = std::move(objects);
        state.snap = snap;
        // The base entry for undo: one finished edit then makes two entries, which is the count
        // the tests look for.
        layout_editor_push_snapshot(state, layout);
    }

    // Runs one update. The keys and modifiers in the given input are kept, but its pointer fields
    // are overwritten. A press is the change from up to down, so a test has to send a frame with
    // the button up before it can press again.
    LayoutEditorResult frame(float u, float v, bool down, LayoutEditorInput input = {})
    {
        input.pointer_x = u * kEditorView;
        input.pointer_y = v * kEditorView;
        input.pointer_down = down;
        return layout_editor_update(state, layout, input, 0.0f, 0.0f, kEditorView, kEditorView);
    }

    // Press at one point, hold while moving to the other, release there.
    void drag(float u0, float v0, float u1, float v1)
    {
        // The release repeats the end point, so the held frame does all of the moving.
        frame(u0, v0, true);
        frame(u1, v1, true);
        frame(u1, v1, false);
    }
};

void expect_object(const UiLayoutObject& object, float x, float y, float w, float h)
{
    // Places come from pixel positions divided by the view size, so they carry rounding. The
    // tolerance is a hundredth of a pixel in this view.
    EXPECT_NEAR(object.x, x, 1e-5f);
    EXPECT_NEAR(object.y, y, 1e-5f);
    EXPECT_NEAR(object.w, w, 1e-5f);
    EXPECT_NEAR(object.h, h, 1e-5f);
}

TEST(LayoutEditorTest, HandleAtFollowsTheBandOrder)
{
    struct Case {
        float x, y, w, h, px, py;
        LayoutHit want;
    };
    // The bands reach 4 pixels to both sides of an edge, ends included: around x 100 they cover 96
    // to 104, so 95 misses and 105 is past the corner. Corners are tested before edges and edges
    // before the body. The last case shows why the order matters: in a 4x4 object the point lies
    // in all four bands, and the top left corner wins.
    const Case cases[] = {
        {100, 50, 200, 100, 96, 46, LayoutHit::TopLeft},
        {100, 50, 200, 100, 104, 54, LayoutHit::TopLeft},
        {100, 50, 200, 100, 105, 46, LayoutHit::Top},
        {100, 50, 200, 100, 296, 54, LayoutHit::TopRight},
        {100, 50, 200, 100, 96, 100, LayoutHit::Left},
        {100, 50, 200, 100, 150, 100, LayoutHit::Body},
        {100, 50, 200, 100, 304, 154, LayoutHit::BottomRight},
        {100, 50, 200, 100, 95, 100, LayoutHit::None},
        {100, 50, 200, 100, 305, 100, LayoutHit::None},
        {100, 50, 200, 100, 100, 45, LayoutHit::None},
        {100, 50, 200, 100, 96, 154, LayoutHit::BottomLeft},
        {100, 50, 200, 100, 304, 100, LayoutHit::Right},
        {100, 50, 200, 100, 150, 154, LayoutHit::Bottom},
        {100, 100, 4, 4, 102, 102, LayoutHit::TopLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        EXPECT_EQ(layout_handle_at(c.x, c.y, c.w, c.h, c.px, c.py), c.want);
    }
}

TEST(LayoutEditorTest, HitTestPrefersTheSelectionThenTheTopObject)
{
    UiLayout layout;
    layout.objects = {editor_object(1, 0.1f, 0.1f, 0.3f, 0.3f), editor_object(2, 0.2f, 0.2f, 0.3f, 0.3f),
                      editor_object(3, 0.7f, 0.7f, 0.1f, 0.1f), editor_object(4, 0.5f, 0.5f, 0.1f, 0.1f)};
    // A zero-width view hits nothing.
    EXPECT_FALSE(layout_editor_hit_test(layout, {}, 0, 0, 0, kEditorView, 300, 300).found);
    // Unselected overlapping objects: the later one lies on top.
    LayoutHitAt hit = layout_editor_hit_test(layout, {}, 0, 0, kEditorView, kEditorView, 300, 300);
    // The point (0.3, 0.3) lies in both of the first two objects.
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.index, 1);
    EXPECT_EQ(hit.kind, LayoutHit::Body);
    // A selected object's handles win over an object above it.
    hit = layout_editor_hit_test(layout, {0}, 0, 0, kEditorView, kEditorView, 300, 300);
    EXPECT_EQ(hit.index, 0);
    // Two selected: inside their box, also over the unselected object there, is the whole selection.
    hit = layout_editor_hit_test(layout, {0, 2}, 0, 0, kEditorView, kEditorView, 550, 550);
    // An index of -1 means that the selection as a whole was hit and no single object. Code that
    // uses the index must check for it first.
    EXPECT_EQ(hit.index, -1);
    EXPECT_EQ(hit.kind, LayoutHit::Body);
    // The box of the two selected objects runs from 0.1 to 0.8, so this is its far corner.
    hit = layout_editor_hit_test(layout, {0, 2}, 0, 0, kEditorView, kEditorView, 800, 800);
    EXPECT_EQ(hit.kind, LayoutHit::BottomRight);
}

TEST(LayoutEditorTest, ModifierClicksToggleTheSelection)
{
    EditorFixture f({editor_object(1, 0.1f, 0.1f, 0.2f, 0.2f), editor_object(2, 0.5f, 0.5f, 0.2f, 0.2f)});
    LayoutEditorInput ctrl;
    ctrl.ctrl = true;
    layout_editor_select_only(f.state, 0);
    // Ctrl on the only selected object deselects it and starts no drag.
    EXPECT_TRUE(f.frame(0.2f, 0.2f, true, ctrl).selection_changed);
    EXPECT_TRUE(f.state.selection.empty());
    EXPECT_FALSE(f.state.dragging);
    // The button has to come up here, or the next frame with it down would not count as a press.
    f.frame(0.2f, 0.2f, false, ctrl);
    // Ctrl on an unselected object adds it and drags the whole selection.
    layout_editor_select_only(f.state, 0);
    f.frame(0.6f, 0.6f, true, ctrl);
    EXPECT_EQ(f.state.selection, (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(f.state.dragging);
    // The object added last becomes the primary one.
    EXPECT_EQ(f.state.primary, 1);
    // The pointer moves by 0.1 to the right, and both objects follow by the same amount.
    f.frame(0.7f, 0.6f, true, ctrl);
    expect_object(f.layout.objects[0], 0.2f, 0.1f, 0.2f, 0.2f);
    expect_object(f.layout.objects[1], 0.6f, 0.5f, 0.2f, 0.2f);
    f.frame(0.7f, 0.6f, false, ctrl);
    // With two selected, Ctrl inside their box grabs them and toggles nothing.
    f.frame(0.5f, 0.4f, true, ctrl);
    // After the move the box spans 0.2 to 0.8 across and 0.1 to 0.7 down. The press at (0.5, 0.4)
    // lies in the gap between the two objects, so only the box can have caught it.
    EXPECT_EQ(f.state.selection.size(), 2u);
    EXPECT_TRUE(f.state.dragging);
    f.frame(0.5f, 0.4f, false, ctrl);
    // A press on nothing without modifiers clears it.
    EXPECT_TRUE(f.frame(0.95f, 0.05f, true).selection_changed);
    EXPECT_TRUE(f.state.selection.empty());
    EXPECT_EQ(f.state.primary, -1);
}

// Size and place are clamped one after the other, so the edge that is not dragged may move.
// Pulling the top left from 0.2 to 0.7 leaves a width of 0.5 - 0.7, raised to the minimum of 0.01,
// while x stays at 0.7, beyond the old far corner. Pulling the right edge to 1.2 gives a width of
// 1.0, which fits only if x goes from 0.2 back to 0.
TEST(LayoutEditorTest, ResizesClampWithoutHoldingTheOppositeEdge)
{
    struct Case {
        const char* name;
        std::vector<UiLayoutObject> objects;
        std::vector<std::int32_t> selection;
        float u0, v0, u1, v1;
        std::vector<UiLayoutObject> want;
    };
    // In the group case the box runs from 0.2 to 0.6 and grows to 0.8, a factor of 1.5. Sizes go
    // from 0.1 to 0.15, and the second object's offset from the box goes from 0.3 to 0.45, which
    // puts it at 0.65.
    const Case cases[] = {
        {"top-left past the far corner",
         {editor_object(1, 0.2f, 0.2f, 0.3f, 0.3f)},
         {},
         0.2f,
         0.2f,
         0.7f,
         0.7f,
         {editor_object(1, 0.7f, 0.7f, 0.01f, 0.01f)}},
        {"bottom-right past the frame",
         {editor_object(1, 0.2f, 0.2f, 0.3f, 0.3f)},
         {},
         0.5f,
         0.5f,
         1.2f,
         0.6f,
         {editor_object(1, 0.0f, 0.2f, 1.0f, 0.4f)}},
        {"a group scaled from its box",
         {editor_object(1, 0.2f, 0.2f, 0.1f, 0.1f), editor_object(2, 0.5f, 0.5f, 0.1f, 0.1f)},
         {0, 1},
         0.6f,
         0.6f,
         0.8f,
         0.8f,
         {editor_object(1, 0.2f, 0.2f, 0.15f, 0.15f), editor_object(2, 0.65f, 0.65f, 0.15f, 0.15f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f(c.objects);
        // With an empty selection the press itself grabs the object under it. The group has to be
        // selected beforehand for its common box to have handles.
        f.state.selection = c.selection;
        f.drag(c.u0, c.v0, c.u1, c.v1);
        ASSERT_EQ(f.layout.objects.size(), c.want.size());
        for (std::size_t i = 0; i < c.want.size(); ++i)
            expect_object(f.layout.objects[i], c.want[i].x, c.want[i].y, c.want[i].w, c.want[i].h);
        // However far it goes, one drag adds one entry to the opening one.
        EXPECT_EQ(f.state.undo_stack.size(), 2u);
    }
}

TEST(LayoutEditorTest, MoveSnapsToTheFirstGuideThenTheGrid)
{
    for (const bool with_guide : {true, false}) {
        SCOPED_TRACE(with_guide);
        std::vector<UiLayoutObject> objects{editor_object(1, 0.1f, 0.1f, 0.2f, 0.2f)};
        if (with_guide)
            objects.push_back(editor_object(2, 0.63f, 0.8f, 0.1f, 0.1f));
        EditorFixture f(objects, true);
        f.state.grid_step = 0.01f;
        // The pointer moves by 0.3205, which puts the object at 0.4205 with its right edge at
        // 0.6205. The other object's left edge at 0.63 is within reach and pulls it to 0.43,
        // although the grid line at 0.42 is much nearer. Without that object the grid decides.
        f.drag(0.2f, 0.2f, 0.5205f, 0.2f);
        EXPECT_NEAR(f.layout.objects[0].x, with_guide ? 0.43f : 0.42f, 1e-5f);
        EXPECT_NEAR(f.layout.objects[0].y, 0.1f, 1e-5f);
    }
}

TEST(LayoutEditorTest, APressSnapsAnOffGridObjectAndRecordsIt)
{
    EditorFixture f({editor_object(1, 0.13f, 0.13f, 0.2f, 0.2f)}, true);
    // The pointer does not move at all: the press frame already writes the snapped place. A plain
    // click with snapping on can therefore change the layout, and the release then records it as
    // an edit.
    EXPECT_TRUE(f.frame(0.2f, 0.2f, true).layout_changed);
    expect_object(f.layout.objects[0], 0.2f, 0.2f, 0.2f, 0.2f);
    f.frame(0.2f, 0.2f, false);
    EXPECT_EQ(f.state.undo_stack.size(), 2u);
    EXPECT_TRUE(f.state.changed);
}

TEST(LayoutEditorTest, UndoAndRedoStepThroughADrag)
{
    EditorFixture f({editor_object(1, 0.1f, 0.1f, 0.2f, 0.2f)});
    const UiLayout opened = f.layout;
    f.drag(0.2f, 0.2f, 0.4f, 0.2f);
    const UiLayout dragged = f.layout;
    ASSERT_EQ(f.state.undo_stack.size(), 2u);
    LayoutEditorInput undo;
    undo.undo = true;
    // The pointer is away from the object with the button up, so the key is the only thing acting
    // in this frame.
    EXPECT_TRUE(f.frame(0.9f, 0.9f, false, undo).layout_changed);
    EXPECT_FALSE(ui_layouts_differ(f.layout, opened));
    EXPECT_EQ(f.state.undo_stack.size(), 1u);
    EXPECT_EQ(f.state.redo_stack.size(), 1u);
    // Only the opening entry is left. It is the base and is not undone, so the call reports no
    // change.
    EXPECT_FALSE(f.frame(0.9f, 0.9f, false, undo).layout_changed);
    LayoutEditorInput redo;
    redo.redo = true;
    EXPECT_TRUE(f.frame(0.9f, 0.9f, false, redo).layout_changed);
    EXPECT_FALSE(ui_layouts_differ(f.layout, dragged));
    EXPECT_TRUE(f.state.redo_stack.empty());
    // An equal snapshot neither adds an entry nor empties the redo stack.
    layout_editor_undo(f.state, f.layout);
    layout_editor_push_snapshot(f.state, f.layout);
    EXPECT_EQ(f.state.undo_stack.size(), 1u);
    EXPECT_EQ(f.state.redo_stack.size(), 1u);
}

TEST(LayoutEditorTest, TheUndoStackKeepsTheNewestSixtyFour)
{
    EditorFixture f({editor_object(1, 0.0f, 0.0f, 0.1f, 0.1f)});
    layout_editor_select_only(f.state, 0);
    UiLayout after_second;
    for (int edit = 1; edit <= 65; ++edit) {
        // The steps are small enough to stay inside the frame: 65 of them end at 0.65, and the
        // object could go to 0.9. A clamped step would leave the layout equal to the last entry
        // and add nothing.
        ASSERT_TRUE(layout_editor_nudge(f.state, f.layout, 0.01f, 0.0f));
        if (edit == 2)
            after_second = f.layout;
    }
    EXPECT_EQ(f.state.undo_stack.size(), 64u);
    // The opening state and 65 edits make 66 entries. The two oldest are dropped, the opening
    // state and the first edit, so the state after the second edit is now at the front.
    EXPECT_FALSE(ui_layouts_differ(f.state.undo_stack.front(), after_second));
    // A nudge by nothing reports no change.
    EXPECT_FALSE(layout_editor_nudge(f.state, f.layout, 0.0f, 0.0f));
}

std::int32_t editor_fixed_id(const UiLayout&, void*)
{
    return 4242;
}

TEST(LayoutEditorTest, PasteOffsetsFromTheClipboardCopy)
{
    EditorFixture f({editor_object(1, 0.98f, 0.5f, 0.1f, 0.1f)});
    layout_editor_select_only(f.state, 0);
    LayoutEditorInput copy;
    copy.copy = true;
    f.frame(0.0f, 0.0f, false, copy);
    LayoutEditorInput paste;
    paste.paste = true;
    paste.id_function = editor_fixed_id;
    // The copy is shifted by 0.02 on both axes and then kept inside the frame: x would be 1.0, but
    // a width of 0.1 allows at most 0.9. The second round lands on the same place, because the
    // shift starts from the clipboard and not from the last pasted object.
    for (int round = 0; round < 2; ++round) {
        const LayoutEditorResult result = f.frame(0.0f, 0.0f, false, paste);
        EXPECT_TRUE(result.layout_changed);
        EXPECT_TRUE(result.selection_changed);
        const UiLayoutObject& pasted = f.layout.objects.back();
        // Both rounds get the same id, so a paste takes what the id function returns without
        // testing it against the layout.
        EXPECT_EQ(pasted.id, 4242);
        expect_object(pasted, 0.9f, 0.52f, 0.1f, 0.1f);
        // The selection moves to the new object, which is appended last: index 1, then 2.
        EXPECT_EQ(f.state.selection, (std::vector<std::int32_t>{static_cast<std::int32_t>(1 + round)}));
    }
}

TEST(LayoutEditorTest, DeleteErasesFromTheHighestIndex)
{
    std::vector<UiLayoutObject> objects;
    for (std::int32_t id = 0; id < 5; ++id)
        objects.push_back(editor_object(id, 0.1f * static_cast<float>(id), 0.0f, 0.05f, 0.05f));
    EditorFixture f(objects);
    // If index 1 went first, the objects behind it would move down and index 3 would then be the
    // object with id 4 instead of 3.
    f.state.selection = {3, 1};
    LayoutEditorInput erase;
    erase.delete_selection = true;
    EXPECT_TRUE(f.frame(0.9f, 0.9f, false, erase).layout_changed);
    ASSERT_EQ(f.layout.objects.size(), 3u);
    EXPECT_EQ(f.layout.objects[0].id, 0);
    EXPECT_EQ(f.layout.objects[1].id, 2);
    EXPECT_EQ(f.layout.objects[2].id, 4);
    EXPECT_TRUE(f.state.selection.empty());
}

// Undo, redo and delete with the button held end the drag first: the next held frame
// must not write the dragged object's start copy over whatever moved into its index.
TEST(LayoutEditorTest, EditsDuringADragEndItFirst)
{
    struct Case {
        const char* name;
        bool undo, redo, erase;
    };
    const Case cases[] = {{"delete", false, false, true}, {"undo", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f({editor_object(1, 0.1f, 0.1f, 0.1f, 0.1f), editor_object(2, 0.5f, 0.5f, 0.1f, 0.1f),
                         editor_object(3, 0.8f, 0.8f, 0.1f, 0.1f)});
        f.frame(0.55f, 0.55f, true);
        f.frame(0.65f, 0.55f, true);
        // Makes sure the drag has really moved something. Otherwise the checks below would hold
        // without showing anything.
        ASSERT_TRUE(f.state.drag_changed);
        LayoutEditorInput edit;
        edit.undo = c.undo;
        edit.delete_selection = c.erase;
        // The button is still down in this frame, so the edit meets a running drag.
        f.frame(0.65f, 0.55f, true, edit);
        EXPECT_FALSE(f.state.dragging);
        const UiLayout after_edit = f.layout;
        // The button stays down and the pointer moves on. After the delete, index 1 belongs to the
        // object that was third, which a drag still running would overwrite. A held button does
        // not start a new drag either.
        f.frame(0.75f, 0.65f, true);
        EXPECT_FALSE(ui_layouts_differ(f.layout, after_edit));
        f.frame(0.75f, 0.65f, false);
        EXPECT_FALSE(ui_layouts_differ(f.layout, after_edit));
    }
    // Undo of the drag lands on the state before it, with the dragged state kept for redo.
    EditorFixture f({editor_object(1, 0.5f, 0.5f, 0.1f, 0.1f)});
    f.frame(0.55f, 0.55f, true);
    f.frame(0.65f, 0.55f, true);
    LayoutEditorInput undo;
    undo.undo = true;
    // Ending the drag records the dragged state first, and undo then steps back from it. That is
    // why there is an entry to redo.
    f.frame(0.65f, 0.55f, true, undo);
    expect_object(f.layout.objects[0], 0.5f, 0.5f, 0.1f, 0.1f);
    EXPECT_EQ(f.state.redo_stack.size(), 1u);
}

// A drag frame keeps only the grabbed objects' places, so the state before the drag
// it records must still be the whole layout as it was, and a change is what the whole
// layouts' comparison would find: a NaN anywhere differs from itself.
TEST(LayoutEditorTest, ADragRecordsTheWholeLayoutBeforeIt)
{
    struct Case {
        const char* name;
        // The x of an object that is never grabbed. With NaN here the layout counts as changed
        // even when nothing moves.
        float still_x;
        float to_u;
        bool changed;
    };
    const Case cases[] = {{"moved", 0.7f, 0.45f, true},
                          {"not moved", 0.7f, 0.35f, false},
                          {"not moved, NaN elsewhere", std::numeric_limits<float>::quiet_NaN(), 0.35f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UiLayoutObject> objects = {
            editor_object(1, 0.1f, 0.1f, 0.1f, 0.1f), editor_object(2, c.still_x, 0.1f, 0.1f, 0.1f),
            editor_object(3, 0.3f, 0.3f, 0.1f, 0.1f), editor_object(4, 0.1f, 0.7f, 0.1f, 0.1f)};
        objects[3].label = "Still";
        EditorFixture f(objects);
        layout_editor_select_add(f.state, 0);
        layout_editor_select_add(f.state, 2);
        // An edit that recorded nothing: the drag's first snapshot is the state before it.
        f.layout.objects[3].y = 0.75f;
        // Taken after the direct edit above, so it differs from the opening snapshot in the fourth
        // object's y. That difference shows whether the recorded state is this one or the older
        // entry.
        const UiLayout start = f.layout;
        // A press inside the selection's box grabs both; the pointer then moves by du.
        EXPECT_EQ(f.frame(0.35f, 0.35f, true).layout_changed, std::isnan(c.still_x));
        EXPECT_EQ(f.frame(c.to_u, 0.35f, true).layout_changed, c.changed);
        // The button is still held, so the second entry is the state before the drag and not its
        // result. It is added once, at the first change: in the NaN case both the press and the
        // held frame report a change, yet only one entry is added. Without a change the direct
        // edit stays unrecorded as well.
        ASSERT_EQ(f.state.undo_stack.size(), c.changed ? 2u : 1u);
        if (c.changed) {
            const UiLayout& before = f.state.undo_stack.back();
            ASSERT_EQ(before.objects.size(), start.objects.size());
            for (std::size_t i = 0; i < start.objects.size(); ++i) {
                const UiLayoutObject& o = start.objects[i];
                const UiLayoutObject& p = before.objects[i];
                EXPECT_EQ(p.id, o.id);
                EXPECT_EQ(p.label, o.label);
                // NaN is not equal to itself, so a plain comparison would fail for a value that
                // was kept correctly.
                EXPECT_TRUE(p.x == o.x || (std::isnan(o.x) && std::isnan(p.x))) << i;
                EXPECT_EQ(p.y, o.y) << i;
                EXPECT_EQ(p.w, o.w) << i;
                EXPECT_EQ(p.h, o.h) << i;
            }
        }
        const float moved = c.to_u - 0.35f;
        expect_object(f.layout.objects[0], 0.1f + moved, 0.1f, 0.1f, 0.1f);
        expect_object(f.layout.objects[2], 0.3f + moved, 0.3f, 0.1f, 0.1f);
        // The object outside the selection keeps the direct edit, so the drag has not put back an
        // older copy of the layout.
        expect_object(f.layout.objects[3], 0.1f, 0.75f, 0.1f, 0.1f);
    }
}

TEST(LayoutEditorTest, LayoutsDifferByEveryFieldAndNaN)
{
    UiLayout a;
    a.objects = {editor_object(1, 0.1f, 0.1f, 0.1f, 0.1f)};
    UiLayout b = a;
    EXPECT_FALSE(ui_layouts_differ(a, b));
    b.objects[0].label = "x";
    EXPECT_TRUE(ui_layouts_differ(a, b));
    // Back to an equal copy, so that the next check sees one difference alone.
    b = a;
    b.form_factor = UiFormFactor::Tablet;
    EXPECT_TRUE(ui_layouts_differ(a, b));
    a.objects[0].w = std::numeric_limits<float>::quiet_NaN();
    // The same object on both sides: the fields are compared by value with no shortcut for
    // identity, so one NaN makes a layout differ even from itself.
    EXPECT_TRUE(ui_layouts_differ(a, a));
}

} // namespace
