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
    EXPECT_LE (bubble.expiryTime, juce::Time::getMillisecondCounter() + 500u);

    // The frame is 15 wide around the content, and the 10-long arrow reaches the target.
    const auto content = bubble.getBounds().reduced (15);
    const auto gap = juce::jmax (target.getY() - content.getBottom(),
                                 content.getY() - target.getBottom(),
                                 target.getX() - content.getRight(),
                                 content.getX() - target.getRight());
    EXPECT_EQ (gap, 10);

    vh::test::pumpMessagesFor (300);
    EXPECT_TRUE (bubble.isVisible());

    EXPECT_TRUE (vh::test::pumpMessagesUntil ([this] { return ! bubble.isVisible(); }, 3000));
    EXPECT_GE (juce::Time::getMillisecondCounter() - shownAt, 500u);
}

/** The bubble's parent as a window, so that the bubble really shows and
    clicks arrive as the system delivers them. */
class ShownBubble : public Bubble
{
protected:
    ShownBubble()
    {
        parent.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        parent.setVisible (true);
    }

    ~ShownBubble() override { parent.removeFromDesktop(); }

    /** A left click on the window at `position`, through its peer. */
    void clickWindowAt (juce::Point<float> position)
    {
        auto* peer = parent.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto now = juce::Time::currentTimeMillis();
        for (const auto& [mods, time] : { std::pair { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), now },
                                          std::pair { juce::ModifierKeys(), now + 20 } })
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    position,
                                    mods,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    time);
    }
};

TEST_F (ShownBubble, StaysThroughAClickUntilItsTimeIsUp)
{
    bubble.showAt ({ 300, 300, 100, 40 }, textOf ("Voice 1"));
    const auto clicks = juce::Desktop::getInstance().getMouseButtonClickCounter();
    clickWindowAt ({ 20.0f, 20.0f });
    ASSERT_GT (juce::Desktop::getInstance().getMouseButtonClickCounter(), clicks);

    vh::test::pumpMessagesFor (250); // three of its timer steps, within its 500 ms
    EXPECT_TRUE (bubble.isVisible());
}

TEST_F (ShownBubble, FadesOutOverItsFadeLengthWhenItsTimeIsUp)
{
    bubble.showAt ({ 300, 300, 100, 40 }, textOf ("Voice 1"));
    ASSERT_TRUE (vh::test::pumpMessagesUntil ([this] { return ! bubble.isVisible(); }, 3000));

    // Hidden at once, while a stand-in image of it fades over 150 ms.
    auto& animator = juce::Desktop::getInstance().getAnimator();
    const auto hiddenAt = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (animator.isAnimating (&bubble)) << "hidden without fading";
    EXPECT_TRUE (vh::test::pumpMessagesUntil ([&] { return ! animator.isAnimating (&bubble); }, 2000));
    EXPECT_GE (juce::Time::getMillisecondCounter() - hiddenAt, 100u);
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
