// The concertina panel, headless: its layout, its animated changes and its headers.
#include "dsp-blocks/ConcertinaPanel.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using Heights = std::vector<int>;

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

// One after another, from 20 / 20 / 260.
const StepCase steps[] = {
    { "first to the full height",
      [] (ThreePanels& p) { return p.panel.setPanelSize (&p.first, 300, false); },
      true,
      { 260, 20, 20 } },
    { "first to 0: the freed height goes to the panel below",
      [] (ThreePanels& p) { return p.panel.setPanelSize (&p.first, 0, false); },
      true,
      { 20, 260, 20 } },
    { "third expanded fully, taking from above",
      [] (ThreePanels& p) { return p.panel.expandPanelFully (&p.third, true); },
      true,
      { 20, 20, 260 } },
    { "first at most 50 under its header",
      [] (ThreePanels& p) {
          // The maximum counts the content alone, while setPanelSize counts the header too: 300 is
          // cut to 50 + 20 = 70, and the third panel keeps 300 - 70 - 20 = 210.
          p.panel.setMaximumPanelSize (&p.first, 50);
          return p.panel.setPanelSize (&p.first, 300, true);
      },
      true,
      { 70, 20, 210 } },
    { "second to 100, taking from below",
      [] (ThreePanels& p) { return p.panel.setPanelSize (&p.second, 100, true); },
      true,
      { 70, 100, 130 } },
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

// The third panel starts at 260, which is all that two 20-pixel headers leave of 300. A component
// that was not added is refused through the answer as well.
TEST (ConcertinaPanel, ExpandingAFullyExpandedPanelAnswersFalse)
{
    ThreePanels p;
    EXPECT_FALSE (p.panel.expandPanelFully (&p.third, true)) << "the last panel already holds all it can";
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

// The new header size applies at once, and the last panel pays for it: 260 - 10 = 250. Asking for
// 0 afterwards still leaves the second panel its 30.
TEST (ConcertinaPanel, HeaderSizeIsThePanelsSmallestHeight)
{
    ThreePanels p;
    p.panel.setPanelHeaderSize (&p.second, 30);
    EXPECT_EQ (p.heights(), (Heights { 20, 30, 250 }));
    EXPECT_EQ (p.second.getY(), 30);

    p.panel.setPanelSize (&p.second, 0, true);
    EXPECT_TRUE (p.settlesAt ({ 20, 30, 250 }));
}

// The custom header becomes a child of the holder, beside the content, so its bounds are in the
// holder's coordinates. Passing true hands it over; the test does not delete it.
TEST (ConcertinaPanel, CustomHeaderFillsTheHeaderArea)
{
    ThreePanels p;
    auto* header = new juce::Component();
    p.panel.setCustomPanelHeader (&p.third, header, true);
    EXPECT_EQ (header->getParentComponent(), p.third.getParentComponent());
    EXPECT_EQ (header->getBounds(), juce::Rectangle<int> (0, 0, 200, 20));
}

// Both points are relative to the target. The press position comes first here, but after the click
// count in mouseEventAt.
juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> downAt, juce::Point<float> at, int clicks, bool dragged)
{
    return vh::test::mouseEventAt (target, at, {}, clicks, downAt, dragged);
}

// The same gesture does both: it expands a panel that can still grow and collapses a full one. The
// first change must settle before the second click, and the collapse gives the freed 240 to the
// panel below.
TEST (ConcertinaPanel, DoubleClickOnAHeaderExpandsThenCollapses)
{
    ThreePanels p;
    auto& holder = *p.first.getParentComponent();
    const juce::Point<float> onHeader (50.0f, 10.0f);

    holder.mouseDoubleClick (mouseEvent (holder, onHeader, onHeader, 2, false));
    EXPECT_TRUE (p.settlesAt ({ 260, 20, 20 }));

    holder.mouseDoubleClick (mouseEvent (holder, onHeader, onHeader, 2, false));
    EXPECT_TRUE (p.settlesAt ({ 20, 260, 20 }));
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

// Covers both kinds of ownership: the watched panel dies on removal, while the kept one is only
// detached and can still be read.
TEST (ConcertinaPanel, RemovingAnOwnedPanelDeletesIt)
{
    QSR::ConcertinaPanel panel;
    panel.setBounds (0, 0, 100, 100);

    bool deleted = false;
    struct Watched : juce::Component
    {
        explicit Watched (bool& flag)
            : gone (flag)
        {}
        ~Watched() override { gone = true; }
        bool& gone;
    };
    // Removal deletes this object, so the pointer must not be used after that; the flag outside it
    // records the destructor's run.
    auto* watched = new Watched (deleted);
    juce::Component kept;
    panel.addPanel (0, watched, true);
    panel.addPanel (0, &kept, false);
    EXPECT_EQ (panel.getPanel (0), &kept) << "inserted before";

    panel.removePanel (watched);
    EXPECT_TRUE (deleted);
    EXPECT_EQ (panel.getNumPanels(), 1);
    EXPECT_EQ (ThreePanels::holderBounds (kept), juce::Rectangle<int> (0, 0, 100, 100));
    // The kept component is declared after the panel and would be destroyed first, so it is
    // detached before the scope ends.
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
    // Each area starts at 0 0 because a header is drawn in its own holder's coordinates.
    EXPECT_EQ (lookAndFeel.drawn, juce::StringArray ({ "First 0 0 200 20", "Second 0 0 200 20", "Third 0 0 200 20" }));
    // The second holder covers y 20 to 40, so y 30 is the middle of its header.
    EXPECT_EQ (image.getPixelAt (100, 30), juce::Colours::red) << "the second header";
    // The look-and-feel is destroyed before the panel, so the panel must let go of it first.
    p.panel.setLookAndFeel (nullptr);

    // Without the methods the default drawing still paints the headers.
    const auto plain = p.panel.createComponentSnapshot (p.panel.getLocalBounds());
    EXPECT_NE (plain.getPixelAt (100, 30), juce::Colours::red);
}
} // namespace
