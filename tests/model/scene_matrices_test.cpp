/*
 * Checks how node transforms, the camera and fixed-point frames become matrices, and how the
 * common fields of a draw record are filled. Node matrices are tested by sending points through
 * them. The camera is tested twice: by exact elements in a simple pose, and against glm's
 * left-handed functions in general poses. The scene's side axis is opposite to glm's, so the
 * reference has to be mirrored before comparing.
 */
#include "model/scene_matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "model/draw_record_fill.h"
#include "model/mat4_transform.h"
#include "packs/cooked_model_set.h"

namespace {

ModelNode scene_matrices_node(float tx, float ty, float tz, float rx, float ry, float rz, float sx, float sy,
                              float sz)
{
    ModelNode node{};
    // Marks a root, so the node has no parent.
    node.parent = -1;
    node.translation[0] = tx;
    node.translation[1] = ty;
    node.translation[2] = tz;
    node.euler[0] = rx;
    node.euler[1] = ry;
    node.euler[2] = rz;
    node.scale[0] = sx;
    node.scale[1] = sy;
    node.scale[2] = sz;
    return node;
}

TEST(SceneMatrices, APartIsScaledThenTurnedAboutXYZThenMoved)
{
    const float quarter = 1.57079633f;
    struct Case {
        ModelNode node;
        Vec3f point;
        Vec3f expected; // worked out by hand, step by step
    };
    // The second case settles the order of scale and move: (1, 1, 1) scales to (2, 3, 4) and moves
    // to (7, 9, 11), while moving first would give (12, 21, 32). The cases after it fix the order
    // and direction of the turns.
    const Case cases[] = {
        {scene_matrices_node(0, 0, 0, 0, 0, 0, 1, 1, 1), {1, 2, 3}, {1, 2, 3}},
        {scene_matrices_node(5, 6, 7, 0, 0, 0, 2, 3, 4), {1, 1, 1}, {7, 9, 11}},
        // Scaled to (2, 0, 0), about x nothing, about y by a quarter to (0, 0, -2), about z nothing.
        {scene_matrices_node(0, 0, 0, 0, quarter, 0, 2, 1, 1), {1, 0, 0}, {0, 0, -2}},
        // +y about x by a quarter goes to +z, then about y by a quarter to +x, then about z to +y.
        {scene_matrices_node(0, 0, 0, quarter, quarter, quarter, 1, 1, 1), {0, 1, 0}, {0, 1, 0}},
        // +x: about x stays, about y to -z, about z stays; then moved by (1, 0, 0).
        {scene_matrices_node(1, 0, 0, quarter, quarter, quarter, 1, 1, 1), {1, 0, 0}, {1, 0, -1}},
    };
    for (const Case& c : cases) {
        Mat4 m;
        const Vec3f got = point_transform_project(c.point, part_local_matrix_build(m, c.node));
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
}

TEST(SceneMatrices, CameraAtYawZeroLooksDownZWithSideMinusX)
{
    SceneCamera camera;
    // The arguments after the eye are yaw, pitch, aspect, field of view in degrees and roll. At 90
    // degrees 1 / tan(45) is 1, so with a square aspect both projection scales are 1.
    EXPECT_EQ(&camera_view_matrix_build(camera, {0, 0, 0}, 0, 0, 1, 90, 0), &camera);
    EXPECT_EQ(camera.view, (Mat4{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(camera.projection[0], 1.0f);
    EXPECT_FLOAT_EQ(camera.projection[5], 1.0f);
    // With near 0.1 and far 10000 this is far / (far - near) = 10000 / 9999.9, and element 14 is
    // minus near times that.
    EXPECT_EQ(camera.projection[10], 1.00001f);
    // Copies view z into w, which is what makes the later divide a perspective one.
    EXPECT_EQ(camera.projection[11], 1.0f);
    EXPECT_EQ(camera.projection[14], -0.10000099f);
    // All the elements not named above must be exactly zero, also those a reused camera might
    // still hold.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15})
        EXPECT_EQ(camera.projection[i], 0.0f) << i;

    camera_view_matrix_build(camera, {0, 0, -5}, 0, 0, 1, 90, 0);
    // The view moves the world opposite to the eye: an eye at z -5 puts the origin 5 in front of
    // the camera.
    EXPECT_EQ(mat4_translation_of(camera.view), (Vec3f{0, 0, 5}));
    EXPECT_EQ(camera.eye, (Vec3f{0, 0, -5}));
    // Depth 0.1 lands on 0 and 10000 on 1 after the divide by w = view z.
    for (float depth : {0.1f, 10000.0f}) {
        const Vec3f p = point_transform_project({0, 0, depth}, camera.projection);
        EXPECT_NEAR(p.z, depth < 1 ? 0.0f : 1.0f, 1e-5f);
    }
}

TEST(SceneMatrices, CameraMatchesGlmLeftHandedLookAtAndPerspective)
{
    struct Case {
        Vec3f eye;
        float yaw, pitch, aspect, fov, roll;
    };
    const Case cases[] = {
        {{1, 2, 3}, 0.3f, -0.2f, 16.0f / 9.0f, 52, 0},
        {{-40, 7.5f, 12}, -2.5f, 0.9f, 4.0f / 3.0f, 70, 0},
        {{0, -3, 100}, 3.0f, 0.01f, 1.0f, 30, 0.4f},
        {{5, 5, 5}, 1.2f, -1.1f, 2.0f, 90, -1.3f},
    };
    for (const Case& c : cases) {
        SceneCamera camera;
        camera_view_matrix_build(camera, c.eye, c.yaw, c.pitch, c.aspect, c.fov, c.roll);
        const glm::vec3 eye(c.eye.x, c.eye.y, c.eye.z);
        // Yaw 0 looks along +z and turns towards +x, and a positive pitch looks up. At pitch 0 the
        // y part vanishes and the vector has length 1 for any angles.
        const glm::vec3 forward(std::sin(c.yaw) * std::cos(c.pitch), std::sin(c.pitch),
                                std::cos(c.yaw) * std::cos(c.pitch));
        glm::mat4 look = glm::lookAtLH(eye, eye + forward, glm::vec3(0, 1, 0));
        // The scene's side axis is the other way round: row 0 negated.
        for (int col = 0; col < 4; ++col)
            look[col][0] = -look[col][0];
        if (c.roll != 0.0f)
            look = glm::rotate(glm::mat4(1.0f), c.roll, glm::vec3(0, 0, 1)) * look;
        for (int col = 0; col < 4; ++col) {
            // glm indexes by column and then row, which matches 4 * col + row in the flat array.
            // The tolerance grows with the element, since a far eye gives a large translation.
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(camera.view[std::size_t(4 * col + row)], look[col][row],
                            2e-5f * (1 + std::fabs(look[col][row])))
                    << "view " << col << " " << row;
        }
        const glm::mat4 perspective = glm::perspectiveLH_ZO(glm::radians(c.fov), c.aspect, 0.1f, 10000.0f);
        // These are the elements that a perspective matrix of this form can have non-zero; i / 4
        // is the column and i % 4 the row.
        for (int i : {0, 5, 10, 11, 14})
            EXPECT_NEAR(camera.projection[std::size_t(i)], perspective[i / 4][i % 4], 1e-5f)
                << "projection " << i;
    }
}

TEST(SceneMatrices, FixedTransformsBecomeFloatColumns)
{
    // 65536 stands for 1, so -32768 becomes -0.5, 16384 becomes 0.25 and 655360 becomes 10. The
    // first three triples are the axes and the last is the translation.
    const FixedFrame fixed = {{65536, 0, -32768}, {0, 131072, 1}, {-65536, 16384, 0}, {655360, -98304, 7}};
    Mat4 out;
    // The input has no fourth row, so the nines would remain if the conversion did not write 0, 0,
    // 0, 1 there.
    out.fill(9.0f);
    EXPECT_EQ(&mat4_from_fixed(out, fixed), &out);
    EXPECT_EQ(out, (Mat4{1, 0, -0.5f, 0, 0, 2, 1.0f / 65536.0f, 0, -1, 0.25f, 0, 0, 10, -1.5f,
                         7.0f / 65536.0f, 1}));
}

TEST(SceneMatrices, DrawRecordFillWritesTheCommonPart)
{
    ModelSection section;
    Mat4 transform;
    mat4_translation(transform, 1, 2, 3);
    SceneDrawRecord record;
    // Values set beforehand show which fields the fill leaves alone and which it resets: list_kind
    // and depth must survive, while reserved goes to 0 and colour to -1.
    record.list_kind = 4;
    record.depth = 12.5f;
    record.reserved = 9;
    record.colour = 0x11223344;
    EXPECT_EQ(&draw_record_fill(record, &section, 17, 33, transform, 0), &record);
    EXPECT_EQ(record.list_kind, 4);
    EXPECT_EQ(record.depth, 12.5f);
    // std::get throws if the variant holds the other pointer type, so this checks the kind of item
    // as well as its address.
    EXPECT_EQ(std::get<const ModelSection*>(record.item), &section);
    EXPECT_EQ(record.kind, 1);
    EXPECT_EQ(record.mesh, 17);
    EXPECT_EQ(record.reserved, 0);
    EXPECT_EQ(record.texture_override, 33);
    EXPECT_EQ(record.transform, transform);
    EXPECT_EQ(record.extra, 0);
    EXPECT_EQ(record.colour, -1);

    ModelObject object;
    // Filling the same record again switches the item from a section to an object, and no value
    // from the first fill may linger.
    draw_record_fill(record, &object, -1, -1, transform, 5);
    EXPECT_EQ(std::get<const ModelObject*>(record.item), &object);
    EXPECT_EQ(record.extra, 5);
    EXPECT_EQ(record.texture_override, -1);
}

} // namespace
