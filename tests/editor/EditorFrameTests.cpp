// The frame's own behaviour as the product editor uses it: the help line and
// build id, the header buttons' lists, the default look-and-feel across
// editors, closing with lists open, the hint bubble and the editor's
// visibility mark.
#include "editor/BuildId.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/EditorTestHelpers.h"
#include "tests/support/MessagePump.h"

#include <cstdlib>
#include <ctime>
#include <optional>

namespace
{
TEST (HelpLine, NamesTheWrapperThe64BitWordTheVersionAndTheBuildId)
{
    const std::pair<int, const char*> wrappers[] = { { 0, "Undefined" },  { 1, "VST" },           { 2, "VST3" },
                                                     { 3, "Audio Unit" }, { 4, "Audio Unit v3" }, { 5, "AAX" },
                                                     { 6, "Standalone" }, { 7, "Unity" },         { 8, "Unknown" },
                                                     { 9, "Unknown" },    { -1, "Unknown" } };
    for (const auto& [type, name] : wrappers)
        EXPECT_EQ (QSRAudioProcessorEditorBase::wrapperTypeName (type), name) << type;

    EXPECT_EQ (VarnholdAudioProcessorEditor::helpLineFor ("VST3", "1.0.0", "1bb6655"), "VST3 64-bit v1.0.0 (1bb6655)");
    EXPECT_EQ (VarnholdAudioProcessorEditor::helpLineFor ("Unknown", "1.0.0", "1bb6655"), "Unknown 64-bit v1.0.0 (1bb6655)");
}

/** Sets the process's time zone for one scope. */
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone (const char* zone)
    {
        if (const auto* old = std::getenv ("TZ"))
            previous = old;
        setenv ("TZ", zone, 1);
        tzset();
    }

    ~ScopedTimeZone()
    {
        if (previous.has_value())
            setenv ("TZ", previous->c_str(), 1);
        else
            unsetenv ("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous;
};

struct BuildIdCase
{
    const char* name;
    const char* date;
    const char* time;
    const char* zone;
    const char* expected;
};

void PrintTo (const BuildIdCase& c, std::ostream* os) { *os << c.name; }

class BuildId : public ::testing::TestWithParam<BuildIdCase>
{};

TEST_P (BuildId, IsTheLocalMinuteOfTheCompileTimeInHex)
{
    const auto& c = GetParam();
    const ScopedTimeZone zone (c.zone);
    EXPECT_EQ (vh::buildIdFor (c.date, c.time), c.expected);
}

// POSIX time zones count hours west of UTC: "EAST-1" is one hour east.
INSTANTIATE_TEST_SUITE_P (
    Table,
    BuildId,
    ::testing::Values (
        BuildIdCase { "Utc", "Apr  1 2025", "14:45:08", "UTC0", "1bb6655" },
        BuildIdCase { "OneHourEast", "Apr  1 2025", "14:45:08", "EAST-1", "1bb6619" },
        BuildIdCase { "DayWithTwoDigits", "Dec 31 2025", "23:59:59", "UTC0", "1c16dbf" },
        BuildIdCase { "UnknownMonth", "Foo  1 2025", "14:45:08", "UTC0", "" },
        BuildIdCase { "MonthInsideTwoOthers", "anF  1 2025", "14:45:08", "UTC0", "" },
        BuildIdCase { "LowerCaseMonth", "apr  1 2025", "14:45:08", "UTC0", "" },
        BuildIdCase { "LongMonthName", "April 1 2025", "14:45:08", "UTC0", "" },
        BuildIdCase { "MissingYear", "Apr  1", "14:45:08", "UTC0", "" },
        BuildIdCase { "MissingSeconds", "Apr  1 2025", "14:45", "UTC0", "" },
        BuildIdCase { "EmptyTexts", "", "", "UTC0", "" },
        BuildIdCase { "OverlongTextStaysInItsFields", "Aprrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr 1 2025", "14:45:08", "UTC0", "" }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (BuildId, OfThisBuildIsTheSameOnEveryCall)
{
    EXPECT_FALSE (vh::currentBuildId().isEmpty());
    EXPECT_EQ (vh::currentBuildId(), vh::currentBuildId());
}

using HelpMenu = vh::test::EditorFixture;

TEST_F (HelpMenu, HoldsOneGreyLineThatCannotBeChosen)
{
    auto& editor = openEditor();
    ASSERT_EQ (editor.helpMenu.getNumItems(), 1);

    juce::PopupMenu::MenuItemIterator items (editor.helpMenu);
    ASSERT_TRUE (items.next());
    const auto& item = items.getItem();
    EXPECT_EQ (item.itemID, -1);
    EXPECT_EQ (item.text, VarnholdAudioProcessorEditor::helpLineFor (editor.getWrapperTypeName(), "1.0.0", vh::currentBuildId()));
    EXPECT_TRUE (item.text.startsWith ("Undefined 64-bit v1.0.0 (")); // a test runs outside any wrapper
    EXPECT_EQ (item.colour, juce::Colours::grey);
    EXPECT_FALSE (item.isEnabled);
    EXPECT_FALSE (item.isTicked);
    EXPECT_EQ (item.image, nullptr);
}

TEST_F (HelpMenu, OpensAttachedToTheHelpButtonWithoutBlocking)
{
    auto& editor = openEditor();
    vh::test::pressAt (editor.mainContainer.header, { 1150, 30 }); // triggered on mouse-down

    ASSERT_EQ (services.menus.size(), 1u);
    EXPECT_FALSE (services.menus[0].modal);
    EXPECT_EQ (services.menus[0].options.getTargetComponent(), &editor.helpButton);
    EXPECT_EQ (services.menus[0].menu.getNumItems(), 1);
    EXPECT_EQ (editor.helpButton.getTooltip(), "Open Help Menu");
    EXPECT_EQ (editor.sizeButton.getTooltip(), "Set UI Size");

    // Tips show inside the editor, by the frame's tooltip window.
    EXPECT_EQ (editor.tooltipWindow.getParentComponent(), &editor);
    EXPECT_FALSE (editor.tooltipWindow.isVisible());
    EXPECT_FALSE (editor.tooltipWindow.isOpaque());
}

TEST_F (HelpMenu, IsNotOpenedByAnyOtherButton)
{
    auto& editor = openEditor();
    juce::TextButton other;
    editor.buttonClicked (&other);
    EXPECT_TRUE (services.menus.empty());
    EXPECT_FALSE (editor.uiSizeBox.isPopupActive());
}

// Real pop-up windows on the test command's display from here on.
using SizeList = vh::test::EditorFixture;

TEST_F (SizeList, OpensOnThePressAndClosesOnTheNextOne)
{
    auto& editor = openEditor();
    vh::test::pressAt (editor.mainContainer.header, { 30, 30 });
    ASSERT_TRUE (editor.uiSizeBox.isPopupActive());
    vh::test::pumpMessagesFor (50);

    // While the list shows, a press on the button reaches the list first (it is
    // modal); what the button does with a click then is to close it.
    editor.buttonClicked (&editor.sizeButton); // a press while the list shows
    EXPECT_FALSE (editor.uiSizeBox.isPopupActive());
    vh::test::pumpMessagesFor (50);
    EXPECT_FALSE (editor.uiSizeBox.isPopupActive());
}

TEST_F (SizeList, ChoosingAnEntryResizesTheWindowAtOnce)
{
    auto& editor = openEditor();
    editor.uiSizeBox.showPopup();
    editor.uiSizeBox.setSelectedId (4, juce::sendNotificationSync); // what choosing "Large" does
    EXPECT_EQ (editor.getWidth(), 960);
    EXPECT_EQ (editor.getHeight(), 974);
    EXPECT_FALSE (settingsFile().exists()); // written only when the editor closes
}

struct OpenList
{
    const char* name;
    bool helpMenu;
};

void PrintTo (const OpenList& c, std::ostream* os) { *os << c.name; }

class ClosingWithAListOpen : public vh::test::EditorFixture, public ::testing::WithParamInterface<OpenList>
{};

TEST_P (ClosingWithAListOpen, LeavesNothingBehindThatUsesTheEditor)
{
    // The real services, so that the help menu really opens.
    makeProcessor (vh::platform::Services::system());
    auto& editor = openEditor();
    editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor.setVisible (true);
    // A menu closes itself once none of the process's windows has the focus,
    // and a display without a window manager gives none: take it here.
    editor.board.grabKeyboardFocus();

    if (GetParam().helpMenu)
        editor.buttonClicked (&editor.helpButton);
    else
        editor.buttonClicked (&editor.sizeButton);

    vh::test::pumpMessagesFor (100);
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);

    closeEditor(); // no JUCE assertion: the list lets go of the look-and-feel first
    vh::test::pumpMessagesFor (100);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}

INSTANTIATE_TEST_SUITE_P (Table,
                          ClosingWithAListOpen,
                          ::testing::Values (OpenList { "SizeList", false }, OpenList { "HelpMenu", true }),
                          [] (const auto& info) { return std::string (info.param.name); });

struct CloseOrder
{
    const char* name;
    bool lastOpenedClosesFirst;
};

void PrintTo (const CloseOrder& c, std::ostream* os) { *os << c.name; }

class DefaultLookAndFeelAcrossEditors : public vh::test::EditorFixture, public ::testing::WithParamInterface<CloseOrder>
{};

TEST_P (DefaultLookAndFeelAcrossEditors, IsTheLastOpenedEditorsUntilItCloses)
{
    auto& first = openEditor();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), first.defaultLookAndFeel.get());

    // A second plug-in instance with its own editor.
    VarnholdAudioProcessor otherProcessor (temp.folders(), services);
    std::unique_ptr<VarnholdAudioProcessorEditor> second (
        dynamic_cast<VarnholdAudioProcessorEditor*> (otherProcessor.createEditorIfNeeded()));
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), second->defaultLookAndFeel.get());

    const auto closeSecond = [&] {
        otherProcessor.editorBeingDeleted (second.get());
        second.reset();
    };

    if (GetParam().lastOpenedClosesFirst)
    {
        closeSecond();
        // JUCE falls back to its own default, not to the first editor's.
        EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), first.defaultLookAndFeel.get());
        EXPECT_TRUE (vh::test::snapshotOf (first).isValid()); // the remaining editor still paints
        closeEditor();
    }
    else
    {
        closeEditor();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), second->defaultLookAndFeel.get());
        EXPECT_TRUE (vh::test::snapshotOf (*second).isValid());
        closeSecond();
    }

    // Whatever the order, a component made now paints with a living default.
    juce::TextButton button ("after");
    button.setBounds (0, 0, 80, 30);
    EXPECT_TRUE (vh::test::snapshotOf (button).isValid());
}

INSTANTIATE_TEST_SUITE_P (Table,
                          DefaultLookAndFeelAcrossEditors,
                          ::testing::Values (CloseOrder { "LastOpenedClosesFirst", true },
                                             CloseOrder { "FirstOpenedClosesFirst", false }),
                          [] (const auto& info) { return std::string (info.param.name); });

using HintBubble = vh::test::EditorFixture;

TEST_F (HintBubble, PointsAtAControlNestedInsideTheViewInTheMainContainersCoordinates)
{
    auto& editor = openEditor();
    auto& control = editor.board.voiceButton2; // board, in the view, in the main container
    editor.showContextualHelp (control, "Voice 2");

    ASSERT_TRUE (editor.hintBubble.isVisible());
    EXPECT_EQ (editor.hintBubble.getParentComponent(), &editor.mainContainer);

    // The control in the main container: (381, 282) in the board, the view 64 down.
    const juce::Rectangle<int> target (381, 346, 242, 66);
    EXPECT_EQ (editor.mainContainer.getLocalArea (&editor.board, control.getBounds()), target);

    const auto content = editor.hintBubble.getBounds().reduced (QSR::BubbleMessageComponent::distanceFromTarget);
    EXPECT_EQ (content.getCentreX(), target.getCentreX());
    const auto gap = juce::jmax (target.getY() - content.getBottom(), content.getY() - target.getBottom());
    EXPECT_EQ (gap, QSR::BubbleMessageComponent::arrowLength);

    // 18-unit text for a container 1200 wide.
    EXPECT_FLOAT_EQ (editor.hintBubble.textLayout.getLine (0).runs[0]->font.getHeight(), 18.0f);
}

TEST_F (HintBubble, ShowsNothingForAnEmptyText)
{
    auto& editor = openEditor();
    editor.showContextualHelp (editor.board.voiceButton2, {});
    EXPECT_FALSE (editor.hintBubble.isVisible());
}

using ButtonSetUp = vh::test::EditorFixture;

TEST_F (ButtonSetUp, GivesAnImageButtonItsImagesNaturalSizeParentAndTheFramesHints)
{
    auto& editor = openEditor();
    juce::Component parent;

    juce::Image normal (juce::Image::ARGB, 30, 20, true), over (juce::Image::ARGB, 30, 20, true),
        down (juce::Image::ARGB, 30, 20, true);
    juce::QSRSimpleImageButton button;
    editor.componentSetupHelpers->setupButton (button, parent, normal, over, down);

    EXPECT_EQ (button.getNormalImage(), normal);
    EXPECT_EQ (button.getOverImage(), over);
    EXPECT_EQ (button.getDownImage(), down);
    EXPECT_EQ (button.naturalWidth, 30);
    EXPECT_EQ (button.naturalHeight, 20);
    EXPECT_EQ (button.getParentComponent(), &parent);
    EXPECT_TRUE (button.isVisible());
    EXPECT_FALSE (button.contextMenuEnabled); // the product offers controls no menu
    EXPECT_TRUE (button.midiLearnItemEnabled);
    EXPECT_EQ (button.helpManager, &editor);

    juce::Image none;
    juce::QSRSimpleImageButton withoutImages;
    editor.componentSetupHelpers->setupButton (withoutImages, parent, none, none, none);
    EXPECT_EQ (withoutImages.naturalWidth, 0);
    EXPECT_EQ (withoutImages.naturalHeight, 0);
}

using FrameSetUp = vh::test::EditorFixture;

TEST_F (FrameSetUp, StepsItsTimerEvery33Milliseconds)
{
    auto& editor = openEditor();
    EXPECT_TRUE (editor.isTimerRunning());
    EXPECT_EQ (editor.getTimerInterval(), 33);
}

TEST_F (FrameSetUp, GivesTheSizeListTheDefaultLookAndThePopUpLooksTheirColoursAndFonts)
{
    auto& editor = openEditor();

    // The size list shows in the product's default look, not the options menu's.
    EXPECT_EQ (&editor.uiSizeBox.getLookAndFeel(), editor.defaultLookAndFeel.get());
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), editor.defaultLookAndFeel.get());

    struct Look
    {
        const char* name;
        juce::LookAndFeel& lookAndFeel;
        float font;
        juce::uint32 background, highlight;
    };
    for (const auto& look : { Look { "default", *editor.defaultLookAndFeel, 24.0f, 0xdc000000, 0xff282828 },
                              Look { "options menu", editor.optionsMenuLookAndFeel, 25.0f, 0xdc2a2a2a, 0xff464646 } })
    {
        SCOPED_TRACE (look.name);
        EXPECT_FLOAT_EQ (look.lookAndFeel.getPopupMenuFont().getHeight(), look.font);
        EXPECT_EQ (look.lookAndFeel.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (look.background));
        EXPECT_EQ (look.lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (look.highlight));
    }
}

using FrameBases = vh::test::EditorFixture;

TEST_F (FrameBases, StandInTheirFixedOrder)
{
    // The frame's interfaces in their fixed order (the calibration listener
    // before the help manager): bases lie in the object in declaration order.
    QSRAudioProcessorEditorBase& frame = openEditor();
    const auto* start = reinterpret_cast<const char*> (&frame);
    const auto offsetOf = [start] (const auto* base) { return reinterpret_cast<const char*> (base) - start; };

    const std::vector<std::ptrdiff_t> offsets {
        offsetOf (static_cast<juce::AudioProcessorEditor*> (&frame)),
        offsetOf (static_cast<juce::Button::Listener*> (&frame)),
        offsetOf (static_cast<juce::Timer*> (&frame)),
        offsetOf (static_cast<juce::InputCalibrationListener*> (&frame)),
        offsetOf (static_cast<juce::ContextualHelpManager*> (&frame)),
        offsetOf (static_cast<juce::QSRTempoBoxComponent::TempoListener*> (&frame)),
    };
    EXPECT_EQ (offsets.front(), 0);
    EXPECT_TRUE (std::adjacent_find (offsets.begin(), offsets.end(), std::greater_equal<>()) == offsets.end())
        << ::testing::PrintToString (offsets);
}

using EditorShowing = vh::test::EditorFixture;

TEST_F (EditorShowing, FollowsTheEditorsVisibilityAndIsClearedWhenItCloses)
{
    auto& editor = openEditor();
    editor.setVisible (false);
    EXPECT_FALSE (processor->editorShowing);
    editor.setVisible (true);
    EXPECT_TRUE (processor->editorShowing);

    closeEditor();
    EXPECT_FALSE (processor->editorShowing);
}

TEST_F (EditorShowing, PadsAreBoundToNoParameter)
{
    auto& editor = openEditor();
    EXPECT_EQ (editor.getControlParameterIndex (*editor.board.kits[0]), -1);
    EXPECT_EQ (editor.getControlParameterIndex (editor.board.voiceButton1), -1);
}
} // namespace
