/*
 * A worker thread opens its own connection to the default display and looks through the root
 * window's children, about every 100 ms, for dialogs with the wanted name. Each match is sent a
 * WM_DELETE_WINDOW message, so its program closes it by its own path. The constructor starts the
 * thread and the destructor sets the stop flag and joins it; the two sides share only that flag,
 * the count and the name. Without a display the thread ends at once and the count stays 0.
 */
#include "app/message_box_closer.h"

#include <chrono>
#include <cstring>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// thread_ is declared last in the class, so name_, stop_ and closed_ are ready before run() reads
// them.
MessageBoxCloser::MessageBoxCloser(std::string name) : name_(std::move(name)), thread_([this] { run(); })
{
}

MessageBoxCloser::~MessageBoxCloser()
{
    // Must come before the join, which would otherwise wait forever; the loop sees it after its
    // current pass and sleep.
    stop_ = true;
    thread_.join();
}

// A dialog window (not the game windows of other runs on the display) with the name; the
// name is UTF-8 text, which XFetchName does not return.
bool MessageBoxCloser::is_named_dialog(Display* display, unsigned long window) const
{
    XTextProperty name{};
    if (XGetWMName(display, window, &name) == 0 || name.value == nullptr)
        return false;
    const bool named = std::string(reinterpret_cast<const char*>(name.value), name.nitems) == name_;
    XFree(name.value);
    if (!named)
        return false;
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    bool is_dialog = false;
    // The length 8 is in 32-bit units, so up to eight types are read. Xlib hands format 32 data
    // back as an array of longs, which is why it can be read as Atom.
    if (XGetWindowProperty(display, window, type, 0, 8, False, XA_ATOM, &actual, &format, &items, &after,
                           &value) == Success &&
        value != nullptr) {
        const Atom* atoms = reinterpret_cast<const Atom*>(value);
        for (unsigned long i = 0; i < items; ++i)
            is_dialog = is_dialog || atoms[i] == dialog;
        XFree(value);
    }
    return is_dialog;
}

namespace {

// Windows of other runs come and go between the query and the reads: such errors are ignored
// rather than ending the test (Xlib's own handler exits).
int ignore_x_error(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

void MessageBoxCloser::run()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    XSetErrorHandler(ignore_x_error);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
    while (!stop_) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count; ++i) {
                if (!is_named_dialog(display, children[i]))
                    continue;
                XEvent event{};
                event.xclient.type = ClientMessage;
                event.xclient.window = children[i];
                event.xclient.message_type = protocols;
                event.xclient.format = 32;
                event.xclient.data.l[0] = long(close);
                XSendEvent(display, children[i], False, NoEventMask, &event);
                closed_ += 1;
            }
            if (children != nullptr)
                XFree(children);
        }
        // XSendEvent only queues the message; this sends it before the sleep.
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XCloseDisplay(display);
}
