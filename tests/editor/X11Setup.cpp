// Some editor tests show real windows and menus on the test command's bare Xvfb.
#include "tests/support/X11TestEnvironment.h"

namespace
{
const struct X11Setup
{
    X11Setup() { vh::test::installX11TestEnvironment(); }
} x11Setup;
} // namespace
