/*
 * Creates a uniquely named temporary folder and deletes it recursively on destruction.
 */
#include "tests/support/TempFolder.h"

namespace vh::test
{
TempFolder::TempFolder()
    : folder (juce::File::createTempFile ("varnhold-test"))
{
    folder.createDirectory();
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively();
}
} // namespace vh::test
