// The per-user settings file: any bytes as "plugin.settings", read by the
// settings record, given a size and saved again, as an editor does.
#include "fuzz/support/FuzzFixture.h"

#include "editor/QSREditorSettings.h"

extern "C" int LLVMFuzzerInitialize (int*, char***) { return vh::fuzz::initialiseWithProcessor(); }

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = vh::fuzz::processor();
    const auto folder = vh::platform::userDataFolder (processor.folders, vh::platform::ProductIdentity::thisPlugin());
    const auto file = vh::fuzz::writeInput (QSREditorSettings::fileIn (folder), data, size);

    QSREditorSettings settings (file);
    settings.settingsTree.getOrCreateChildWithName (settings.guiKey, nullptr).setProperty (settings.sizeKey, 3, nullptr);
    settings.save();
    return 0;
}
