/*
 * Builds the list that ties each artwork file name to its size and to the routine that draws it.
 * Nothing is drawn while the list is made; each image appears when its item's draw function is
 * called. Buttons are listed at twice their height because their two states are stacked in one
 * image.
 */
#include "ArtworkCatalogue.h"

#include "BackgroundArt.h"
#include "BoardLayout.h"
#include "HeaderIconArt.h"
#include "PadArt.h"
#include "VoiceButtonArt.h"

namespace artwork
{
namespace
{
// Neutral sung syllables for the instrument pads (the sounds differ per voice).
const char* const instrumentNames[16] { "Ah", "Oh", "Ooh", "Ee",  "Hey", "Yeah", "La", "Na",
                                        "Da", "Ba", "Mm",  "Hum", "Ha",  "Yo",   "Wo", "Shh" };
const char* const reactionNames[4] { "Wow!", "Yes!", "No!", "Haha!" };

// Pads to two digits, so 7 becomes "07" and 16 stays "16".
juce::String twoDigits (int n) { return juce::String (n).paddedLeft ('0', 2); }
} // namespace

// Pad 0 gives "01" and "Ah"; pad 17 gives "R2" and "Yes!". The index must stay within 0..19, as
// the name tables are read unchecked.
PadLabel padLabel (int pad)
{
    if (pad < 16)
        return { twoDigits (pad + 1), instrumentNames[pad] };

    return { "R" + juce::String (pad - 15), reactionNames[pad - 16] };
}

std::vector<ArtworkItem> makeCatalogue (const ArtworkFonts& fonts)
{
    std::vector<ArtworkItem> items;
    // The draw functions keep this pointer, so the fonts object must outlive the returned items.
    const auto* f = &fonts;

    items.push_back ({ "resize_button.png", 64, 64, [] { return makeResizeButtonImage(); } });
    items.push_back ({ "help_button.png", 65, 64, [f] { return makeHelpButtonImage (*f); } });
    items.push_back ({ "background.png", layout::boardWidth, layout::boardHeight, [f] { return makeBackgroundImage (*f); } });

    for (int v = 1; v <= 3; ++v)
        items.push_back ({ "voice_" + twoDigits (v) + "_button.png", voiceButtonWidth, voiceButtonHeight * 2, [f, v] {
                              return makeVoiceButtonImage (*f, "Voice " + juce::String (v));
                          } });

    for (int pad = 0; pad < 20; ++pad)
    {
        const bool reaction = pad >= 16;
        const auto name = reaction ? "reaction_" + twoDigits (pad - 15) + "_button.png"
                                   : "button_" + twoDigits (pad + 1) + "_button.png";
        items.push_back ({ name, padSize, padSize * 2, [f, pad, reaction] {
                              return makePadImage (*f, reaction ? PadKind::reaction : PadKind::instrument, padLabel (pad));
                          } });
    }

    return items;
}
} // namespace artwork
