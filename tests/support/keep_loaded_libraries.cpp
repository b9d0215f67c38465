#include <dlfcn.h>

#include <initializer_list>

// SDL loads the X libraries when its video starts and unloads them when it quits; what
// they keep for the life of the process then shows up as leaks of an unknown module,
// which no suppression can name. Held from the start, they stay loaded and named.
namespace {

const bool qt_x_libraries_held = [] {
    for (const char* name :
         {"libX11.so.6", "libX11-xcb.so.1", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXfixes.so.3",
          "libXrandr.so.2", "libXss.so.1", "libxkbcommon.so.0", "libdbus-1.so.3"}) {
        dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    return true;
}();

} // namespace
