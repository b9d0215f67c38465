#include <gtest/gtest.h>

#include <vector>

#include "render/scene_copies.h"

namespace {

TEST(SceneBlitCorners, FitFourThreeTakesTheCentredPart)
{
    // 1280 x 720 with fit_43: scale 1.5, offset (160, 0); the full frame is 960 x 720 in the middle.
    const BlitCorners fit = scene_blit_corners(1280, 720, true, kFullFrame, 1280, 720, kFullFrame);
    EXPECT_EQ(fit.source0, (std::array<std::int32_t, 2>{160, 0}));
    EXPECT_EQ(fit.source1, (std::array<std::int32_t, 2>{1120, 720}));
    EXPECT_EQ(fit.destination0, (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(fit.destination1, (std::array<std::int32_t, 2>{1280, 720}));
    const BlitCorners stretched = scene_blit_corners(1280, 720, false, kFullFrame, 1280, 720, kFullFrame);
    EXPECT_EQ(stretched.source0, (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(stretched.source1, (std::array<std::int32_t, 2>{1280, 720}));
    // Into the safe area of a 320 x 240 image, truncated.
    const BlitCorners safe = scene_blit_corners(640, 480, false, kFullFrame, 321, 241, kSafeArea);
    EXPECT_EQ(safe.destination0, (std::array<std::int32_t, 2>{16, 8}));
    EXPECT_EQ(safe.destination1, (std::array<std::int32_t, 2>{304, 232}));
}

TEST(ResumeCopyRects, FullFrameScenesGoIntoTheSafeArea)
{
    const ResumeCopy full = resume_copy_rects(kFullFrame, {});
    EXPECT_EQ(full.source, kFullFrame);
    EXPECT_EQ(full.destination, kSafeArea);
    const ResumeCopy inside = resume_copy_rects(kSafeArea, {});
    EXPECT_EQ(inside.source, kFullFrame);
    EXPECT_EQ(inside.destination, kFullFrame);
    // An empty rectangle outside the safe area copies the full frame.
    const ResumeCopy empty = resume_copy_rects(BaseRect{0, 0, 0, 0}, {});
    EXPECT_EQ(empty.destination, kFullFrame);
    // Edges are limited to the base frame.
    const ResumeCopy wide = resume_copy_rects(BaseRect{-20, 700, 100, 100}, {});
    EXPECT_EQ(wide.source, (BaseRect{-20, 480, 100, 320})); // the top limited to 480
    EXPECT_EQ(wide.destination, kSafeArea);
    const std::vector<BaseRect> views = {BaseRect{0, 0, 320, 480}, BaseRect{320, 0, 320, 240}};
    const ResumeCopy split = resume_copy_rects(kSafeArea, views);
    EXPECT_EQ(split.source, kFullFrame);
    EXPECT_EQ(split.destination, kSafeArea);
    const std::vector<BaseRect> inner = {BaseRect{40, 20, 100, 100}, BaseRect{200, 200, 100, 100}};
    const ResumeCopy small = resume_copy_rects(kFullFrame, inner);
    EXPECT_EQ(small.destination, kFullFrame);
}

} // namespace
