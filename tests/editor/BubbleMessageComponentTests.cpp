// The hint bubble.
#include "editor/BubbleMessageComponent.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
// Checks a hint bubble inside an 800 by 600 parent: how large its text makes it, how far it sits
// from its target and how it goes away. Text from textOf reaches the bubble through createLayout
// alone or through showAt, and the tests then read the bubble's own state. The timed tests pump
// messages, because JUCE timers call back only while the message loop runs.
juce::AttributedString textOf (const juce::String& text)
{
    juce::AttributedString attributed;
    attributed.append (text, juce::Font (18.0f), juce::Colours::white);
    return attributed;
}

class Bubble : public ::testing::Test
{
protected:
    Bubble()
    {
        parent.setBounds (0, 0, 800, 600);
        parent.addChildComponent (bubble);
    }

    juce::Component parent;
    QSR::BubbleMessageComponent bubble;
};

TEST_F (Bubble, IsItsTextLayoutPlusTenAndSevenOnEachSide)
{
    bubble.createLayout (textOf ("Set UI Size"));

    int width = 0, height = 0;
    bubble.getContentSize (width, height);
    EXPECT_EQ (width, (int) (bubble.textLayout.getWidth() + 20.0f));
    EXPECT_EQ (height, (int) (bubble.textLayout.getHeight() + 14.0f));
    EXPECT_LE (bubble.textLayout.getWidth(), 512.0f);
}

TEST_F (Bubble, BalancesALongTextIntoLinesAtMost512Wide)
{
    bubble.createLayout (textOf (juce::String::repeatedString ("word ", 60)));
    EXPECT_LE (bubble.textLayout.getWidth(), 512.0f);
    EXPECT_GT (bubble.textLayout.getNumLines(), 1);
}

TEST_F (Bubble, PointsAtItsTargetFromFifteenAwayAndFadesAfterHalfASecond)
{
    const juce::Rectangle<int> target (300, 300, 100, 40);
    const auto shownAt = juce::Time::getMillisecondCounter();
    bubble.showAt (target, textOf ("Voice 1"));

    EXPECT_TRUE (bubble.isVisible());
    EXPECT_FALSE (bubble.deleteAfterUse);
    EXPECT_GE (bubble.expiryTime, shownAt + 500u);
    // The expiry is computed between the two clock readings, so these bounds bracket it without
    // the test knowing the exact millisecond.
    EXPECT_LE (bubble.expiryTime, juce::Time::getMillisecondCounter() + 500u);

    // The frame is 15 wide around the content, and the 10-long arrow reaches the target.
    const auto content = bubble.getBounds().reduced (15);
    // Only the side where the bubble lies gives a positive distance, so the maximum is the gap
    // whichever side was chosen. A content bottom at 290 above the target's top at 300 gives 10.
    const auto gap = juce::jmax (target.getY() - content.getBottom(), content.getY() - target.getBottom(),
                                 target.getX() - content.getRight(), content.getX() - target.getRight());
    EXPECT_EQ (gap, 10);

    vh::test::pumpMessagesFor (300);
    EXPECT_TRUE (bubble.isVisible());

    EXPECT_TRUE (vh::test::pumpMessagesUntil ([this] { return ! bubble.isVisible(); }, 3000));
    EXPECT_GE (juce::Time::getMillisecondCounter() - shownAt, 500u);
}

TEST_F (Bubble, HidesAtOnceWithoutFadingAndStopsItsTimer)
{
    bubble.showAt ({ 300, 300, 100, 40 }, textOf ("Voice 1"));
    bubble.hide (false);
    EXPECT_FALSE (bubble.isVisible());

    // Nothing shows it again: its timer is stopped.
    vh::test::pumpMessagesFor (200);
    EXPECT_FALSE (bubble.isVisible());
}
} // namespace
