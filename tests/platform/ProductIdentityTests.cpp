// The product's names and version as the build gives them: the one place in
// the tests that spells them out, so that a build that renames the product
// or moves the version must change this test on purpose.
#include "platform/ProductIdentity.h"

#include <gtest/gtest.h>

TEST (ProductIdentity, IsTheMakersProductAndVersion)
{
    const auto identity = vh::platform::ProductIdentity::thisPlugin();
    EXPECT_EQ (identity.maker, "Ostrelan");
    EXPECT_EQ (identity.product, "Varnhold");
    EXPECT_EQ (vh::platform::pluginVersion(), "1.0.0");
}
