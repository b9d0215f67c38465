// Reads lines of nine 16.16 integers (eye, target, up) on standard input and prints the
// twelve values of fixed_look_at for each, for the independent model to compare.
#include <cinttypes>
#include <cstdio>

#include "world/camera/fixed_look_at.h"

int main()
{
    std::int32_t v[9];
    while (std::scanf("%" SCNd32 " %" SCNd32 " %" SCNd32 " %" SCNd32 " %" SCNd32 " %" SCNd32 " %" SCNd32
                      " %" SCNd32 " %" SCNd32,
                      &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]) == 9) {
        const ViewFrame f = fixed_look_at({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]});
        for (const std::int32_t m : f.m)
            std::printf("%" PRId32 " ", m);
        std::printf("%" PRId32 " %" PRId32 " %" PRId32 "\n", f.t[0], f.t[1], f.t[2]);
    }
    return 0;
}
