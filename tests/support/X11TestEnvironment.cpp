#include "tests/support/X11TestEnvironment.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace vh::test
{
namespace
{
// The few Xlib types and calls needed, reached through the same shared
// library JUCE loads, so that the error handler is the one JUCE's calls meet.
struct XDisplay;
using XAtom = unsigned long;

struct XErrorEventView
{
    int type;
    XDisplay* display;
    unsigned long resourceid;
    unsigned long serial;
    unsigned char error_code;
    unsigned char request_code;
    unsigned char minor_code;
};

using ErrorHandler = int (*) (XDisplay*, XErrorEventView*);

std::atomic<int> errors { 0 };

/** The connection that keeps the atoms alive, closed when the process ends. */
struct KeptConnection
{
    ~KeptConnection()
    {
        if (display != nullptr && close != nullptr)
            close (display);
    }

    XDisplay* display = nullptr;
    int (*close) (XDisplay*) = nullptr;
};

KeptConnection kept;

int recordError (XDisplay*, XErrorEventView* event)
{
    ++errors;
    std::fprintf (stderr, "X error %d (request %d, resource %lu) recorded\n", (int) event->error_code, (int) event->request_code, event->resourceid);
    return 0;
}

// Every atom that JUCE's X11 code looks up without creating it.
const char* const windowManagerAtoms[] = {
    "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
    "_NET_WM_PING", "_NET_WM_USER_TIME", "_NET_ACTIVE_WINDOW", "_NET_WM_PID", "_NET_WM_ICON",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
    "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN",
    "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE", "_NET_FRAME_EXTENTS", "_NET_WORKAREA",
    "_MOTIF_WM_HINTS", "_WIN_HINTS", "KWM_WIN_DECORATION", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE",
    "_XEMBED", "_XEMBED_INFO", "UTF8_STRING", "CLIPBOARD", "TARGETS",
    "XdndAware", "XdndEnter", "XdndLeave", "XdndPosition", "XdndStatus", "XdndDrop", "XdndFinished",
    "XdndSelection", "XdndTypeList", "XdndActionList", "XdndActionCopy", "XdndActionPrivate",
    "XdndActionDescription", "XdndActionMove", "XdndActionLink", "XdndActionAsk"
};
} // namespace

void installX11TestEnvironment()
{
    static bool installed = false;
    if (installed || std::getenv ("DISPLAY") == nullptr)
        return;
    installed = true;

    auto* xlib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (xlib == nullptr)
        return;

    using OpenDisplay = XDisplay* (*) (const char*);
    using CloseDisplay = int (*) (XDisplay*);
    using InternAtom = XAtom (*) (XDisplay*, const char*, int);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    const auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (xlib, "XOpenDisplay"));
    const auto closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (xlib, "XCloseDisplay"));
    const auto internAtom = reinterpret_cast<InternAtom> (dlsym (xlib, "XInternAtom"));
    const auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (xlib, "XSetErrorHandler"));
    if (openDisplay == nullptr || closeDisplay == nullptr || internAtom == nullptr || setErrorHandler == nullptr)
        return;

    setErrorHandler (recordError);

    // The connection stays open for the whole run: an X server without
    // clients resets itself, and its atoms go with it.
    kept.display = openDisplay (nullptr);
    kept.close = closeDisplay;
    if (kept.display != nullptr)
        for (const auto* name : windowManagerAtoms)
            internAtom (kept.display, name, 0);
}

int x11ErrorCount()
{
    return errors.load();
}
} // namespace vh::test
