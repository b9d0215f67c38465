#include <cstdio>

int main()
{
    std::puts("quarrytide: nothing to run yet");
    return 0;
}
