/*
 * Runs the editor's outer frame: one container with header, view and bottom bar, plus the hint
 * bubble, the size box and the stored settings. A choice in the size box goes through setUISize()
 * to setUIScale(), whose setSize() makes JUCE call resized(), and there the container's bounds and
 * the menu font follow `currentScale`. Buttons set up by setupQSRButton() get this frame as their
 * help manager, so that their hints can reach showContextualHelp() and share one bubble. The
 * processor learns from `editorShowing` whether the editor is visible.
 */
#include "editor/QSRAudioProcessorEditorBase.h"

#include "processor/QSRAudioProcessorBase.h"

namespace
{
// "plugin.settings" lives in the folder named after the project's own maker
// and product, whatever names a subclass hands the frame.
juce::File settingsFileOf (juce::AudioProcessor* processor)
{
    // A processor of another type, or null, has no `folders` of its own and falls back to the
    // system layout.
    const auto* base = dynamic_cast<QSRAudioProcessorBase*> (processor);
    const auto folders = base != nullptr ? base->folders : vh::platform::FolderLayout::system();
    return QSREditorSettings::fileIn (vh::platform::userDataFolder (folders, JucePlugin_Manufacturer, JucePlugin_Name));
}

constexpr float hintFontPerContainerWidth = 0.015f;
constexpr float optionsMenuFontHeight = 25.0f;
} // namespace

QSRAudioProcessorEditorBase::QSRAudioProcessorEditorBase (QSRAudioProcessorBase* processorBase, juce::String maker,
                                                          juce::String product, juce::String version, juce::String buildId)
    : juce::AudioProcessorEditor (processorBase),
      editorSettings (settingsFileOf (processorBase))
{
    // The panels that show these come with their own classes.
    juce::ignoreUnused (maker, product, version, buildId);

    mainContainer.header.backgroundColour = juce::Colour (0xff008000);
    mainContainer.header.hasBackground = true;
    mainContainer.view.backgroundColour = juce::Colour (0xffff0000);
    mainContainer.view.hasBackground = true;
    mainContainer.bottomBar.backgroundColour = juce::Colour (0xffffff00);
    mainContainer.bottomBar.hasBackground = true;

    setOpaque (true);
    addAndMakeVisible (mainContainer);

    hintBubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::black);
    hintBubble.setColour (juce::BubbleComponent::outlineColourId, juce::Colours::white);
    // Added hidden, unlike the container; showContextualHelp() brings it up through showAt().
    mainContainer.addChildComponent (hintBubble);

    componentSetupHelpers = std::make_unique<QSRComponentSetupHelpers>();
    // The function captures this frame, so the helpers must not be called once the frame is gone.
    componentSetupHelpers->setupButton = [this] (juce::QSRSimpleImageButton& button, juce::Component& parent,
                                                 juce::Image& normal, juce::Image& over, juce::Image& down)
    {
        setupQSRButton (button, parent, normal, over, down);
    };

    optionsMenuLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xdc2a2a2a));
    optionsMenuLookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff464646));

    uiSizeBox.setLookAndFeel (&optionsMenuLookAndFeel);
    uiSizeBox.onChange = [this] { setUISize (uiSizeBox.getSelectedId()); };

    tooltipWindow.setOpaque (false);
    addChildComponent (tooltipWindow);

    startTimer (timerIntervalMs);
}

QSRAudioProcessorEditorBase::~QSRAudioProcessorEditorBase()
{
    // Stopped first, so no tick can run while the frame is being taken down.
    stopTimer();

    if (auto* base = getProcessorBase())
        base->editorShowing = false;

    // A menu still open could be drawing with `optionsMenuLookAndFeel`, which dies with this
    // frame.
    juce::PopupMenu::dismissAllActiveMenus();

    // The box is destroyed after the look-and-feel it may still be using.
    uiSizeBox.setLookAndFeel (nullptr);
}

QSRAudioProcessorBase* QSRAudioProcessorEditorBase::getProcessorBase() const
{
    // Null when the processor is not a QSRAudioProcessorBase, so callers check the result before
    // using it.
    return dynamic_cast<QSRAudioProcessorBase*> (&processor);
}

//==============================================================================
void QSRAudioProcessorEditorBase::mouseDown (const juce::MouseEvent& e)
{
    // Exactly two: the third press of a quick run counts as 3 and does not reset again.
    if (e.getNumberOfClicks() == 2)
        handleResetGesture (e.eventComponent);
}

void QSRAudioProcessorEditorBase::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isCtrlDown())
        handleResetGesture (e.eventComponent);
}

void QSRAudioProcessorEditorBase::handleResetGesture (juce::Component*) {}

void QSRAudioProcessorEditorBase::visibilityChanged()
{
    if (auto* base = getProcessorBase())
        base->editorShowing = isVisible();
}

void QSRAudioProcessorEditorBase::paint (juce::Graphics& g)
{
    // setOpaque (true) promises JUCE that every pixel is covered, so this fill must stay even
    // where the container hides it.
    g.fillAll (juce::Colours::black);
}

void QSRAudioProcessorEditorBase::resized()
{
    // With `transformScaling` on, `currentScale` is 1, so the container keeps its unscaled layout
    // size and its transform does the enlarging. Otherwise the bounds carry the scale themselves.
    // They are rounded while setUIScale() truncates: 1218 x 0.6 gives a container of 731 in an
    // editor of 730.
    const auto c = currentScale;
    const auto at = [c] (int units) { return roundHalfToEven ((float) units * c); };

    mainContainer.setBounds (0, 0, at (mainContainer.getLayoutWidth()), at (mainContainer.getLayoutHeight()));
    optionsMenuLookAndFeel.fontHeight = optionsMenuFontHeight * c;
}

int QSRAudioProcessorEditorBase::getControlParameterIndex (juce::Component&)
{
    // No control of the frame is bound to a parameter yet.
    return -1;
}

//==============================================================================
void QSRAudioProcessorEditorBase::showContextualHelp (juce::Component& component, const juce::String& text)
{
    if (text.isEmpty())
        return;

    // The hint grows with the container unless the shared font is chosen: a container 1000 wide
    // gives a font 15 high.
    const auto font = useSharedHintFont ? sharedHintFont
                                        : juce::Font ((float) mainContainer.getWidth() * hintFontPerContainerWidth);
    juce::AttributedString attributed;
    attributed.append (text, font, juce::Colours::white);

    // The bubble lives in the main container: the control's bounds are taken
    // from its own parent's coordinates into the container's, however deeply
    // the control is nested.
    const auto target = mainContainer.getLocalArea (component.getParentComponent(), component.getBounds());
    hintBubble.showAt (target, attributed);
}

void QSRAudioProcessorEditorBase::refreshNow()
{
    // Does a tick's work at once; the call is virtual, so a subclass's timerCallback() runs here
    // too.
    timerCallback();
}

void QSRAudioProcessorEditorBase::buttonClicked (juce::Button*) {}

void QSRAudioProcessorEditorBase::timerCallback()
{
    if (repaintOnTimer)
        repaint();
}

//==============================================================================
void QSRAudioProcessorEditorBase::setUISize (int id)
{
    const auto& option = uiSizeOptions.getReference (id);
    // Not forced: choosing the present size again may leave the layout alone, yet the choice is
    // still written below.
    setUIScale (false, option.scale);

    // The null undo managers keep a size change out of any undo history.
    editorSettings.settingsTree.getOrCreateChildWithName (editorSettings.guiKey, nullptr)
        .setProperty (editorSettings.sizeKey, option.id, nullptr);

    if (saveSettingsOnChange)
        editorSettings.save();
}

// Scales in one of two ways. With `transformScaling` the container is laid out at scale 1 and
// enlarged by a transform; without it the new scale is handed to the container, which is laid out
// at the scaled size. Both ways end in setSize() with the scaled layout size. `force` gets past
// the early return when the scale is unchanged, but does not repeat the container's setScale().
void QSRAudioProcessorEditorBase::setUIScale (bool force, float scale)
{
    if (transformScaling)
    {
        transformScale = scale;
        currentScale = 1.0f;
        mainContainer.setTransform (juce::AffineTransform::scale (scale));
    }
    else
    {
        if (currentScale == scale && ! force)
            return;

        // Must be set before the setSize() below, because resized() reads it.
        currentScale = scale;

        if (mainContainer.scale != scale)
        {
            mainContainer.scale = scale;
            mainContainer.setScale (scale);
        }
    }

    // In single precision and truncated: 1218 x 0.6 gives 730, 1218 x 0.7 gives 852.
    setSize ((int) ((float) mainContainer.getLayoutWidth() * scale),
             (int) ((float) mainContainer.getLayoutHeight() * scale));
}

//==============================================================================
void QSRAudioProcessorEditorBase::setupQSRButton (juce::QSRSimpleImageButton& button, juce::Component& parent,
                                                  juce::Image& normalImage, juce::Image& overImage, juce::Image& downImage)
{
    button.setImages (true, true, true,
                      normalImage, 1.0f, juce::Colours::transparentBlack,
                      overImage, 1.0f, juce::Colours::transparentBlack,
                      downImage, 1.0f, juce::Colours::transparentBlack, 0.0f);
    // The natural size comes from the normal image alone, whatever the sizes of the other two.
    button.naturalWidth = normalImage.getWidth();
    button.naturalHeight = normalImage.getHeight();
    parent.addAndMakeVisible (button);
    // Read once here: changing `controlMenusEnabled` later does not reach buttons already set up.
    button.contextMenuEnabled = controlMenusEnabled;
    button.midiLearnItemEnabled = true;
    button.helpManager = this;
}

//==============================================================================
juce::String QSRAudioProcessorEditorBase::getWrapperTypeName() const
{
    return wrapperTypeName ((int) processor.wrapperType);
}

juce::String QSRAudioProcessorEditorBase::wrapperTypeName (int wrapperType)
{
    // The position in the table is JUCE's wrapper type number, so the order must follow that
    // enumeration: 0 gives "Undefined" and 3 "Audio Unit", while -1 or 8 falls outside and gives
    // "Unknown".
    static const char* const names[] = { "Undefined", "VST", "VST3", "Audio Unit", "Audio Unit v3", "AAX", "Standalone", "Unity" };

    if (wrapperType < 0 || wrapperType >= (int) std::size (names))
        return "Unknown";

    return names[wrapperType];
}
