/*
 * Solves chains of one or two bones by turning joint frames towards a target. Both solvers start
 * with ik_aim for the aimed frame, and each later frame is built from the one before it, so j1, j2
 * and j3 have to be filled in that order.
 */
#include "model/ik_solvers.h"

#include <cmath>

#include "model/mat4_inverse.h"
#include "model/mat4_transform.h"

namespace {

// A rotation about z (which_axis 2) or y (1) given by its cosine and sine.
Mat4 ik_rotation(int which_axis, float c, float s)
{
    Mat4 r;
    mat4_identity(r);
    if (which_axis == 2) {
        r[0] = c;
        r[1] = s;
        r[4] = -s;
        r[5] = c;
    } else {
        r[0] = c;
        r[2] = -s;
        r[8] = s;
        r[10] = c;
    }
    return r;
}

// out = m * local: local applies first, in m's frame.
void ik_then(Mat4& out, const Mat4& m, const Mat4& local)
{
    mat4_multiply(out, local, m);
}

void ik_along_x(Mat4& out, const Mat4& m, float length)
{
    Mat4 t;
    mat4_translation(t, length, 0.0f, 0.0f);
    ik_then(out, m, t);
}

} // namespace

float ik_aim(const Vec3f& target, const Mat4& joint, Mat4& out)
{
    Mat4 inverse;
    mat4_inverse(inverse, joint);
    // In the joint's own frame, p = (3, 4, 12) gives d = 5 and e = 13: the z turn uses 3/5 and
    // 4/5, the y turn 5/13 and -12/13.
    const Vec3f p = point_transform_project(target, inverse);
    const float d = std::sqrt(p.x * p.x + p.y * p.y);
    const float e = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    Mat4 aimed = joint;
    if (d > 0.0f)
        ik_then(aimed, aimed, ik_rotation(2, p.x / d, p.y / d));
    if (e > 0.0f)
        ik_then(aimed, aimed, ik_rotation(1, d / e, -p.z / e));
    out = aimed;
    return e;
}

void ik_one_bone(const Vec3f& target, const Mat4& root, float length, Mat4& j1, Mat4& j2)
{
    ik_aim(target, root, j1);
    ik_along_x(j2, j1, length);
}

void ik_two_bone(const Vec3f& target, const Mat4& root, float upper, float lower, bool bend_positive,
                 Mat4& j1, Mat4& j2, Mat4& j3)
{
    Mat4 aimed;
    const float reach = ik_aim(target, root, aimed);
    const bool solvable = upper >= kIkShortest && lower >= kIkShortest && reach >= kIkShortest;
    if (reach >= upper + lower || !solvable) {
        j1 = aimed;
        ik_along_x(j2, j1, upper);
        ik_along_x(j3, j2, lower);
        return;
    }
    const float sign = bend_positive ? 1.0f : -1.0f;
    // By the law of cosines, bones 3 and 4 with reach 5 give c1 = 0.6 and s1 = 0.8, and below c2 =
    // 0, a right angle at the middle joint.
    float c1 = (upper * upper + reach * reach - lower * lower) / (2.0f * upper * reach);
    float s1 = 0.0f;
    if (c1 > 1.0f)
        c1 = 1.0f;
    else if (c1 < -1.0f)
        c1 = -1.0f;
    else
        s1 = std::sqrt(1.0f - c1 * c1);
    // The hip turns away from the target line by the triangle's angle there.
    ik_then(j1, aimed, ik_rotation(2, c1, -sign * s1));

    const float c2 = (upper * upper + lower * lower - reach * reach) / (2.0f * upper * lower);
    // The joint turns by the supplement of the triangle's inner angle, hence the minus. A target
    // too near, such as reach 1 with bones 5 and 2, is clamped and folds the lower bone straight
    // back.
    float kc = -c2;
    float ks = 0.0f;
    if (c2 > 1.0f)
        kc = -1.0f;
    else if (c2 < -1.0f)
        kc = 1.0f;
    else
        ks = std::sqrt(1.0f - c2 * c2);
    Mat4 knee;
    ik_along_x(knee, j1, upper);
    ik_then(j2, knee, ik_rotation(2, kc, sign * ks));
    ik_along_x(j3, j2, lower);
}
