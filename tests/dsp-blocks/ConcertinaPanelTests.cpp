// The concertina panel, headless: its layout, its animated changes and its headers.
#include "dsp-blocks/ConcertinaPanel.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Heights = std::vector<int>;

/** A component that notes its deletion. */
struct Watched : juce::Component
{
    explicit Watched (bool& flag)
        : gone (flag)
    {}
    ~Watched() override { gone = true; }
    bool& gone;
};

/** A 200 x 300 panel holding three named panels, all owned by the test. */
struct ThreePanels
{
    // Index -1 appends, and false leaves ownership with the test. Setting the bounds last lays out
    // all three panels together, at 20 / 20 / 260.
    ThreePanels()
    {
        for (auto* c : { &first, &second, &third })
            panel.addPanel (-1, c, false);
        first.setName ("First");
        second.setName ("Second");
        third.setName ("Third");
        panel.setBounds (0, 0, 200, 300);
    }

    // Detaches the contents while both sides still exist; as they are not owned, removal does not
    // delete them.
    ~ThreePanels()
    {
        for (auto* c : { &first, &second, &third })
            panel.removePanel (c);
    }

    /** The bounds of the holder that shows `component` (its header included). */
    static juce::Rectangle<int> holderBounds (juce::Component& component) { return component.getParentComponent()->getBounds(); }

    // Reads the bounds of the moment, so during an animation these are in-between heights. In a
    // settled layout they add up to the panel's own height.
    Heights heights()
    {
        return { holderBounds (first).getHeight(), holderBounds (second).getHeight(), holderBounds (third).getHeight() };
    }

    /** Waits for the animation to reach `expected`; answers whether it did. */
    bool settlesAt (const Heights& expected)
    {
        // The whole list has to match at once; one holder that arrives early is not enough.
        return vh::test::pumpMessagesUntil ([&] { return heights() == expected; }, 2000);
    }

    // The panel is declared after the contents and so is destroyed before them.
    juce::Component first, second, third;
    QSR::ConcertinaPanel panel;
};

// Two collapsed holders take 20 each, which leaves 300 - 40 = 260 for the last. An index past the
// end answers null.
TEST (ConcertinaPanel, StacksCollapsedPanelsAndGivesTheRestToTheLast)
{
    ThreePanels p;
    EXPECT_EQ (p.panel.getNumPanels(), 3);
    EXPECT_EQ (p.panel.getPanel (1), &p.second);
    EXPECT_EQ (p.panel.getPanel (3), nullptr);

    EXPECT_EQ (ThreePanels::holderBounds (p.first), juce::Rectangle<int> (0, 0, 200, 20));
    EXPECT_EQ (ThreePanels::holderBounds (p.second), juce::Rectangle<int> (0, 20, 200, 20));
    EXPECT_EQ (ThreePanels::holderBounds (p.third), juce::Rectangle<int> (0, 40, 200, 260));
    EXPECT_EQ (p.third.getBounds(), juce::Rectangle<int> (0, 20, 200, 240)) << "the content sits under its 20-pixel header";
    // A collapsed holder is all header: 20 - 20 leaves nothing for the content.
    EXPECT_EQ (p.first.getHeight(), 0);
}

// The expected heights include the headers. Each step starts from the layout the previous one
// left, so reordering or removing a step changes what the later ones must expect.
struct StepCase
{
    const char* name;
    std::function<bool (ThreePanels&)> action;
    bool answer;
    Heights heights;
};

// One after another, from 20 / 20 / 260. A size asked for is the height under
// the header; the height freed or needed goes to or comes from the panels
// above first, nearest first, then from the bottom panel up.
const StepCase steps[] = {
    { "first to the full height",
      [] (ThreePanels& p) { return p.panel.setPanelSize (&p.first, 300, false); },
      true,
      { 260, 20, 20 } },
    { "first to 0: no panel above, the bottom one takes it",
      [] (ThreePanels& p) { return p.panel.setPanelSize (&p.first, 0, false); },
      true,
      { 20, 20, 260 } },
    { "second to 100 under its header: the one above is collapsed, the bottom one gives",
      [] (ThreePanels& p) { return p.panel.setPanelSize (&p.second, 100, true); },
      true,
      { 20, 120, 160 } },
    { "first at most 50 under its header, then to the full height",
      [] (ThreePanels& p) {
          // The maximum counts the content alone, while setPanelSize counts the header too: 300 is
          // cut to 50 + 20 = 70, and the third panel keeps 300 - 70 - 20 = 210.
          p.panel.setMaximumPanelSize (&p.first, 50);
          return p.panel.setPanelSize (&p.first, 300, true);
      },
      true,
      { 70, 120, 110 } },
    { "third to 0: the panel above takes the freed height",
      [] (ThreePanels& p) { return p.panel.setPanelSize (&p.third, 0, true); },
      true,
      { 70, 210, 20 } },
    { "second to 0: the panel above is at its maximum, the bottom one takes it",
      [] (ThreePanels& p) { return p.panel.setPanelSize (&p.second, 0, true); },
      true,
      { 70, 20, 210 } },
    { "second expanded fully: the panel above gives first, then the bottom one",
      [] (ThreePanels& p) { return p.panel.expandPanelFully (&p.second, true); },
      true,
      { 20, 260, 20 } },
};

// Runs the steps on one panel. The last argument of setPanelSize is false in some steps and true
// in others, and the change is expected to animate either way.
TEST (ConcertinaPanel, SizeChangesAnimateToTheirLayout)
{
    ThreePanels p;
    for (const auto& step : steps)
    {
        // Taken before the action; no messages are pumped until settlesAt, so the animation has
        // had no chance to move a holder when the two are compared.
        const auto before = p.heights();
        EXPECT_EQ (step.action (p), step.answer) << step.name;
        EXPECT_EQ (p.heights(), before) << step.name << ": the change is animated, not set at once";
        EXPECT_TRUE (p.settlesAt (step.heights)) << step.name;

        // Adds up the heights to show that the holders touch without gap or overlap: after the
        // first step they start at 0, 260 and 280.
        int y = 0;
        for (auto* c : { &p.first, &p.second, &p.third })
        {
            EXPECT_EQ (ThreePanels::holderBounds (*c).getY(), y) << step.name;
            EXPECT_EQ (ThreePanels::holderBounds (*c).getWidth(), 200) << step.name;
            EXPECT_EQ (c->getParentComponent()->getAlpha(), 1.0f) << step.name;
            y += ThreePanels::holderBounds (*c).getHeight();
        }
    }
}

TEST (ConcertinaPanel, SizeChangesAnswerWhetherThePanelsKeptSizeChanged)
{
    ThreePanels p;
    // The last panel is shown at 260 while its kept size is its header's 20:
    // expanding it changes the kept size though nothing moves on screen.
    EXPECT_TRUE (p.panel.expandPanelFully (&p.third, true));
    EXPECT_FALSE (p.panel.expandPanelFully (&p.third, true)) << "already as large as it can be";
    EXPECT_FALSE (p.panel.setPanelSize (&p.first, 0, true)) << "already collapsed";
    EXPECT_FALSE (p.panel.setPanelSize (&p.first, -50, true)) << "never below its header";

    juce::Component stranger;
    EXPECT_FALSE (p.panel.expandPanelFully (&stranger, true));
    EXPECT_FALSE (p.panel.setPanelSize (&stranger, 100, true));
}

// The new layout builds on the target of the running animation, 260 / 20 / 20, not on the frame
// reached so far: the first panel takes the extra 100 and becomes 360.
TEST (ConcertinaPanel, ResizedNeverAnimates)
{
    ThreePanels p;
    p.panel.setPanelSize (&p.first, 300, true);
    // Resized during a running animation: the animation stops and the fitted
    // layout of the new height is there at once.
    p.panel.setSize (200, 400);
    EXPECT_EQ (p.heights(), (Heights { 360, 20, 20 }));
    // Gives a leftover animation time to move the holders, which would show in the next check.
    vh::test::pumpMessagesFor (250);
    EXPECT_EQ (p.heights(), (Heights { 360, 20, 20 }));

    // Shrinking takes from the first panel, as the others are at their headers already: 100 - 40 =
    // 60.
    p.panel.setSize (200, 100);
    EXPECT_EQ (p.heights(), (Heights { 60, 20, 20 }));
}

TEST (ConcertinaPanel, HeaderSizeIsThePanelsSmallestHeight)
{
    ThreePanels p;
    p.panel.setPanelHeaderSize (&p.second, 30);
    EXPECT_EQ (p.heights(), (Heights { 20, 30, 250 }));
    EXPECT_EQ (p.second.getY(), 30);

    // The bottom panel keeps its bounds (it fills the rest either way), but
    // its content moves under the taller header.
    p.panel.setPanelHeaderSize (&p.third, 30);
    EXPECT_EQ (p.heights(), (Heights { 20, 30, 250 }));
    EXPECT_EQ (p.third.getBounds(), juce::Rectangle<int> (0, 30, 200, 220));

    // Already at its header's height, the second panel keeps its size; the
    // height the bottom panel was only stretched to goes to the panel above.
    EXPECT_FALSE (p.panel.setPanelSize (&p.second, 0, true));
    EXPECT_TRUE (p.settlesAt ({ 240, 30, 30 }));
}

TEST (ConcertinaPanel, CustomHeaderFillsTheHeaderArea)
{
    ThreePanels p;
    auto* header = new juce::Component();
    p.panel.setCustomPanelHeader (&p.third, header, true);
    EXPECT_EQ (header->getParentComponent(), p.third.getParentComponent());
    EXPECT_EQ (header->getBounds(), juce::Rectangle<int> (0, 0, 200, 20));

    // A header handed over for a component that is not a panel is not kept.
    bool deleted = false;
    juce::Component stranger;
    p.panel.setCustomPanelHeader (&stranger, new Watched (deleted), true);
    EXPECT_TRUE (deleted);
}

// Both points are relative to the target. The press position comes first here, but after the click
// count in mouseEventAt.
juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> downAt, juce::Point<float> at, int clicks, bool dragged)
{
    return vh::test::mouseEventAt (target, at, {}, clicks, downAt, dragged);
}

TEST (ConcertinaPanel, DoubleClickOnAHeaderExpandsThenCollapses)
{
    ThreePanels p;
    auto& holder = *p.first.getParentComponent();
    const juce::Point<float> onHeader (50.0f, 10.0f);

    holder.mouseDoubleClick (mouseEvent (holder, onHeader, onHeader, 2, false));
    EXPECT_TRUE (p.settlesAt ({ 260, 20, 20 }));

    holder.mouseDoubleClick (mouseEvent (holder, onHeader, onHeader, 2, false));
    EXPECT_TRUE (p.settlesAt ({ 20, 20, 260 })) << "collapsed again, the bottom panel taking the height";
}

TEST (ConcertinaPanel, DraggingAHeaderMovesTheBoundary)
{
    ThreePanels p;
    p.panel.setPanelSize (&p.first, 300, true);
    // An assertion, because the drag below is only meaningful with the second header at y 260.
    ASSERT_TRUE (p.settlesAt ({ 260, 20, 20 }));

    // The second header from y 260 up by 100: the first panel gives 100 to it.
    auto& holder = *p.second.getParentComponent();
    // The target y lies above the holder's own top: 10 - 100 = -90.
    const juce::Point<float> down (50.0f, 10.0f), moved (50.0f, -90.0f);
    holder.mouseDown (mouseEvent (holder, down, down, 1, false));
    holder.mouseDrag (mouseEvent (holder, down, moved, 1, true));
    EXPECT_TRUE (p.settlesAt ({ 160, 120, 20 }));
}

TEST (ConcertinaPanel, RemovingAnOwnedPanelDeletesIt)
{
    QSR::ConcertinaPanel panel;
    panel.setBounds (0, 0, 100, 100);

    bool deleted = false;
    auto* watched = new Watched (deleted);
    juce::Component kept;
    panel.addPanel (0, watched, true);
    panel.addPanel (0, &kept, false);
    EXPECT_EQ (panel.getPanel (0), &kept) << "inserted before";

    panel.removePanel (watched);
    EXPECT_TRUE (deleted);
    EXPECT_EQ (panel.getNumPanels(), 1);
    EXPECT_EQ (ThreePanels::holderBounds (kept), juce::Rectangle<int> (0, 0, 100, 100));
    panel.removePanel (&kept);
    EXPECT_EQ (kept.getParentComponent(), nullptr);
}

// Derives from both bases because the panel header is not part of LookAndFeel_V4's own drawing. It
// records each call and paints red, so both the call and its pixels can be checked.
struct RecordingLookAndFeel : juce::LookAndFeel_V4, QSR::ConcertinaPanel::LookAndFeelMethods
{
    void drawConcertinaPanelHeader (juce::Graphics& g,
                                    const juce::Rectangle<int>& area,
                                    bool,
                                    bool,
                                    QSR::ConcertinaPanel&,
                                    juce::Component& panel) override
    {
        drawn.add (panel.getName() + " " + area.toString());
        g.fillAll (juce::Colours::red);
    }

    juce::StringArray drawn;
};

TEST (ConcertinaPanel, HeadersAreDrawnByTheLookAndFeelWhenItCan)
{
    ThreePanels p;
    RecordingLookAndFeel lookAndFeel;
    p.panel.setLookAndFeel (&lookAndFeel);

    const auto image = p.panel.createComponentSnapshot (p.panel.getLocalBounds());
    EXPECT_EQ (lookAndFeel.drawn, juce::StringArray ({ "First 0 0 200 20", "Second 0 0 200 20", "Third 0 0 200 20" }));
    EXPECT_EQ (image.getPixelAt (100, 30), juce::Colours::red) << "the second header";
    p.panel.setLookAndFeel (nullptr);

    // Without the methods the default drawing still paints the headers.
    const auto plain = p.panel.createComponentSnapshot (p.panel.getLocalBounds());
    EXPECT_NE (plain.getPixelAt (100, 30), juce::Colours::red);
}

//==============================================================================
// The same calls on juce::ConcertinaPanel and on ours give the same answers and
// the same panel bounds (each holder's, header included), step by step.
//
// How the layouts are compared: juce::ConcertinaPanel animates only when a call
// asks it to, and an animation of it ends where its resized() puts the panels
// at once (both lay out its current sizes fitted into its height); so after
// each call the reference is brought to its end by its resized(). Ours always
// animates a change made by a call or a mouse gesture: there the test waits
// for ours to reach the reference's bounds, then for longer than an animation
// and compares again, since an animation bound for other bounds can pass
// through the right ones on its way. The calls that JUCE applies through
// resized() (adding, removing, header and maximum sizes, the container's
// height) never animate, and ours must have the bounds at once.
//
// A drag is one mouse-down on a header and one or more drag events. JUCE's
// panel follows each event at once; ours animates, so each event after the
// first arrives while ours is still moving towards where the one before put
// the panels (the test makes sure of it), and only the layout after the last
// event, once settled, is compared.

enum class Call
{
    add,
    remove,
    setSize,
    expand,
    maximum,
    header,
    container,
    doubleClick,
    drag
};

struct Step
{
    Call call;
    int panel = 0;       // which of the five components, by number
    int value = 0;       // the height, size or insertion index
    bool animate = true; // the flag handed to setPanelSize and expandPanelFully
    // For a drag: the mouse's distances from where it went down, one drag event each.
    std::vector<int> dragDistances = {};
};

Step add (int panel, int at) { return { Call::add, panel, at }; }
Step remove (int panel) { return { Call::remove, panel }; }
Step size (int panel, int height, bool animate = true) { return { Call::setSize, panel, height, animate }; }
Step expand (int panel, bool animate = true) { return { Call::expand, panel, 0, animate }; }
Step maximum (int panel, int height) { return { Call::maximum, panel, height }; }
Step header (int panel, int height) { return { Call::header, panel, height }; }
Step container (int height) { return { Call::container, 0, height }; }
Step doubleClick (int panel) { return { Call::doubleClick, panel }; }
Step drag (int panel, int distance) { return { Call::drag, panel, 0, true, { distance } }; }
Step dragInSteps (int panel, std::vector<int> distances) { return { Call::drag, panel, 0, true, std::move (distances) }; }

bool animatesOnOurs (Call call)
{
    return call == Call::setSize || call == Call::expand || call == Call::doubleClick || call == Call::drag;
}

/** One of the two panels, 200 wide, with five components to add; the first
    `count` are added at the end, after the height is set. */
template <typename Panel>
struct Side
{
    Side (int height, int count)
    {
        for (int i = 0; i < (int) components.size(); ++i)
            components[(size_t) i].setName (juce::String (i));
        panel.setBounds (0, 0, 200, height);
        for (int i = 0; i < count; ++i)
            panel.addPanel (-1, &components[(size_t) i], false);
    }

    /** The answer of setPanelSize and expandPanelFully, nothing for the others.
        `betweenDragEvents` runs after each drag event but the last. */
    std::optional<bool> apply (const Step& step, const std::function<void()>& betweenDragEvents = {})
    {
        auto& component = components[(size_t) step.panel];
        const juce::Point<float> onHeader (50.0f, 2.0f);

        switch (step.call)
        {
            case Call::add:
                panel.addPanel (step.value, &component, false);
                break;
            case Call::remove:
                panel.removePanel (&component);
                break;
            case Call::setSize:
                return panel.setPanelSize (&component, step.value, step.animate);
            case Call::expand:
                return panel.expandPanelFully (&component, step.animate);
            case Call::maximum:
                panel.setMaximumPanelSize (&component, step.value);
                break;
            case Call::header:
                panel.setPanelHeaderSize (&component, step.value);
                break;
            case Call::container:
                panel.setSize (panel.getWidth(), step.value);
                break;
            case Call::doubleClick:
            {
                auto& holder = *component.getParentComponent();
                holder.mouseDoubleClick (mouseEvent (holder, onHeader, onHeader, 2, false));
                break;
            }
            case Call::drag:
            {
                auto& holder = *component.getParentComponent();
                holder.mouseDown (mouseEvent (holder, onHeader, onHeader, 1, false));
                for (size_t n = 0; n < step.dragDistances.size(); ++n)
                {
                    if (n > 0 && betweenDragEvents)
                        betweenDragEvents();
                    const juce::Point<float> at (onHeader.x, onHeader.y + (float) step.dragDistances[n]);
                    holder.mouseDrag (mouseEvent (holder, onHeader, at, 1, true));
                }
                break;
            }
        }
        return std::nullopt;
    }

    /** Each panel's component and its holder's bounds, from the top. */
    std::string layout() const
    {
        juce::String text;
        for (int i = 0; i < panel.getNumPanels(); ++i)
        {
            const auto* component = panel.getPanel (i);
            text << component->getName() << " at " << component->getParentComponent()->getBounds().toString() << "; ";
        }
        return text.toStdString();
    }

    std::array<juce::Component, 5> components;
    Panel panel;
};

struct LayoutCase
{
    const char* name;
    int height; // the container's at the start
    int panels; // components added at the start
    std::vector<Step> steps;
};

void PrintTo (const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ConcertinaPanelAsJuce : public ::testing::TestWithParam<LayoutCase>
{};

/** Runs the case's steps on both panels, comparing answers and bounds.
    Answers false when a drag event found our animation already ended (the
    process stalled for most of the animation), so that it could not show a
    drag measured from the panels' moving positions. */
bool runSteps (const LayoutCase& c)
{
    Side<juce::ConcertinaPanel> theirs (c.height, c.panels);
    Side<QSR::ConcertinaPanel> ours (c.height, c.panels);
    EXPECT_EQ (ours.layout(), theirs.layout()) << "at the start";
    auto everyEventMetOursPartway = true;

    for (size_t n = 0; n < c.steps.size(); ++n)
    {
        SCOPED_TRACE ("step " + std::to_string (n + 1));
        const auto& step = c.steps[n];

        // Where each drag event but the last puts JUCE's panels.
        std::vector<std::string> duringDrag;
        const auto expectedAnswer = theirs.apply (step, [&] { duringDrag.push_back (theirs.layout()); });
        static_cast<juce::Component&> (theirs.panel).resized(); // to the end of its animation, if any
        const auto expected = theirs.layout();

        size_t dragEvent = 0;
        const auto whileOursMoves = [&] {
            // Lets our animation towards the event just sent take its first
            // step, so that the next event meets the panels partway.
            const auto atEvent = ours.layout();
            vh::test::pumpMessagesUntil ([&] { return ours.layout() != atEvent; }, QSR::ConcertinaPanel::animationMs);
            const auto& target = duringDrag[dragEvent++];
            EXPECT_NE (ours.layout(), atEvent) << "drag event " << dragEvent << ": ours has not started moving";
            if (ours.layout() == target)
                everyEventMetOursPartway = false;
        };

        EXPECT_EQ (ours.apply (step, whileOursMoves), expectedAnswer);
        if (animatesOnOurs (step.call))
        {
            vh::test::pumpMessagesUntil ([&] { return ours.layout() == expected; }, 2000);
            vh::test::pumpMessagesFor (QSR::ConcertinaPanel::animationMs + 50);
        }
        EXPECT_EQ (ours.layout(), expected);
    }

    return everyEventMetOursPartway;
}

TEST_P (ConcertinaPanelAsJuce, GivesTheSameAnswersAndBounds)
{
    // A run in which a stall let our animation end before the next drag event
    // is repeated: it compared the bounds, but not in the middle of a drag.
    constexpr int attempts = 5;
    auto metPartway = false;
    for (int attempt = 0; attempt < attempts && ! metPartway && ! HasFailure(); ++attempt)
        metPartway = runSteps (GetParam());

    EXPECT_TRUE (metPartway || HasFailure()) << "in every run a drag event found our animation already ended";
}

INSTANTIATE_TEST_SUITE_P (
    Calls,
    ConcertinaPanelAsJuce,
    ::testing::Values (
        // Four panels in 400: one to the full height, then to 0.
        LayoutCase { "FirstOfFourToFullHeightAndBack", 400, 4, { size (0, 400), size (0, 0) } },
        LayoutCase { "SecondOfFourToFullHeightAndBack", 400, 4, { size (1, 400), size (1, 0) } },
        LayoutCase { "ThirdOfFourToFullHeightAndBack", 400, 4, { size (2, 400, false), size (2, 0, false) } },
        LayoutCase { "LastOfFourToFullHeightAndBack", 400, 4, { size (3, 400), size (3, 0) } },
        LayoutCase { "SizesInBetween",
                     400,
                     4,
                     { size (1, 100),
                       size (2, 150),
                       size (0, 50),
                       size (3, 500),
                       size (1, 0),
                       size (2, -30),
                       size (0, 1000, false),
                       size (3, 60) } },
        LayoutCase {
            "ExpandAndCollapse",
            300,
            3,
            { expand (2), expand (2), expand (0), expand (0, false), size (0, 0), expand (1), size (1, 0), size (2, 0) } },
        LayoutCase { "DoubleClicks",
                     300,
                     3,
                     { doubleClick (0), doubleClick (0), doubleClick (2), doubleClick (1), doubleClick (1), doubleClick (2) } },
        LayoutCase { "MaximumSizes",
                     300,
                     3,
                     { maximum (0, 50),
                       expand (0),
                       maximum (1, 80),
                       size (1, 300),
                       maximum (2, 30),
                       container (500),
                       maximum (0, 10),
                       container (200),
                       size (0, 0),
                       expand (2),
                       container (120),
                       doubleClick (1) } },
        LayoutCase { "HeaderSizes",
                     300,
                     3,
                     { header (1, 30),
                       size (1, 0),
                       size (1, 100),
                       header (1, 10),
                       header (0, 40),
                       maximum (1, 50),
                       header (1, 25),
                       expand (1),
                       header (2, 0),
                       doubleClick (2),
                       header (0, 20),
                       container (90) } },
        LayoutCase { "ContainerGrowsAndShrinks",
                     300,
                     3,
                     { size (0, 100),
                       size (1, 80),
                       container (600),
                       container (150),
                       container (40),
                       container (300),
                       size (2, 50),
                       container (700),
                       container (0),
                       container (250) } },
        // The three open panels share the growth, the first and third up to
        // their maximums; the rest goes mostly to the second, not to the
        // collapsed bottom panel.
        LayoutCase { "ContainerGrowsPastSomeMaximums",
                     400,
                     4,
                     { maximum (0, 30), maximum (2, 30), size (1, 300), size (2, 10), container (1000), container (1300) } },
        LayoutCase { "AddAndRemove",
                     300,
                     2,
                     { size (0, 100),
                       add (2, 0),
                       add (3, 1),
                       add (4, -1),
                       size (3, 120),
                       remove (0),
                       remove (0),
                       size (2, 40),
                       remove (3),
                       add (0, 99),
                       expand (0),
                       remove (4),
                       remove (2),
                       remove (1),
                       remove (0),
                       add (1, 0) } },
        LayoutCase { "SizesBeforeTheContainerHasAHeight",
                     0,
                     3,
                     { size (0, 100),
                       size (1, 50, false),
                       expand (2),
                       container (300),
                       size (2, 10),
                       container (0),
                       size (0, 0),
                       container (200) } },
        LayoutCase {
            "Drags",
            300,
            3,
            { size (0, 300), drag (1, -100), drag (2, -50), drag (1, 400), drag (0, 30), drag (2, -1000), drag (1, 5) } },
        LayoutCase {
            "DragsWithinMaximumSizes",
            300,
            4,
            { maximum (0, 60), maximum (3, 40), drag (1, 200), drag (3, -150), drag (2, -200), expand (3), drag (1, -300) } },
        LayoutCase { "DragUpAgainstTheMaximumBelow", 300, 3, { maximum (2, 40), size (0, 100), drag (2, -100), drag (1, -60) } },
        // Drags of several events each.
        LayoutCase { "DragDownInSteps", 400, 4, { size (2, 100), dragInSteps (1, { 40, 100, 170, 240, 300 }) } },
        LayoutCase { "DragUpInSteps", 400, 4, { size (0, 400), size (1, 60), dragInSteps (2, { -25, -60, -100, -150, -190 }) } },
        LayoutCase { "DragThatTurnsBack", 400, 4, { size (0, 150), dragInSteps (2, { 40, 90, 140, 100, 50, -20, -70, -30 }) } },
        LayoutCase { "DragPastTheMaximumBelowAndBack",
                     300,
                     3,
                     { maximum (2, 80), expand (0), dragInSteps (2, { -20, -45, -70, -100, -130, -90, -40 }) } }),
    [] (const auto& info) { return std::string (info.param.name); });
} // namespace
