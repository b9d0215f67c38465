/*
 * Sizes a circle from the shorter side: 1920 x 1080 gives radius 86.4 and centre (960, 540).
 */
#include "brindle/video/centre_circle.h"

#include <algorithm>

CentreCircle centre_circle(int width, int height)
{
    return {0.08f * static_cast<float>(std::min(width, height)), static_cast<float>(width) * 0.5f,
            static_cast<float>(height) * 0.5f};
}
