#include <dlfcn.h>

// The setup window's 2D renderer loads Mesa's software GL driver and unloads it when the
// window closes; what the driver keeps for the life of the process then shows up as leaks
// of an unknown module. Held from the start, it stays loaded and its memory reachable.
namespace {

const bool qt_gl_driver_held = [] {
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

} // namespace
