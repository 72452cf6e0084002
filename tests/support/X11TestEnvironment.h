#pragma once

namespace vh::test
{
/** Makes the display of the test command's X server (a bare Xvfb, no window
    manager) usable for real windows: creates the window-manager atoms that
    JUCE only looks up (it would send None in their place, which Xlib's
    default handler answers by ending the process) and installs an X error
    handler that records errors instead, since JUCE installs none outside a
    standalone app. Call before JUCE opens its display, that is before main
    (from a static object); does nothing without a display. */
void installX11TestEnvironment();

/** X errors recorded since the environment was installed. */
int x11ErrorCount();
} // namespace vh::test
