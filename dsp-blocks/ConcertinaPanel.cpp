/*
 * Stacks panels under their headers and shares the available height among them. The arithmetic
 * works on copies of PanelSizes: withResizedPanel and withMovedPanel trade height between panels,
 * and fittedInto then evens out the difference to the space there is. ConcertinaPanel keeps
 * currentSizes and holders in step, index for index. setLayout stores a new layout and animates
 * towards it, while resized places the holders at once. PanelHolder turns header drags into moved
 * layouts and double-clicks into expanding or collapsing.
 */
#include "dsp-blocks/ConcertinaPanel.h"

#include <algorithm>
#include <climits>

namespace QSR
{
//==============================================================================
int ConcertinaPanel::PanelSizes::Panel::grow (int amount) noexcept
{
    // The bounds make a negative amount do nothing and leave a panel that is already above its
    // maximum as it is. With size 100, maximum 130 and amount 50 the panel ends at 130 and the
    // answer is 30.
    const auto change = std::clamp (amount, 0, std::max (0, maxSize - size));
    size += change;
    return change;
}

int ConcertinaPanel::PanelSizes::Panel::shrink (int amount) noexcept
{
    const auto change = std::clamp (amount, 0, std::max (0, size - minSize));
    size -= change;
    return change;
}

int ConcertinaPanel::PanelSizes::getTotalSize() const noexcept
{
    int total = 0;
    for (auto& panel : panels)
        total += panel.size;
    return total;
}

namespace
{
using Panels = std::vector<ConcertinaPanel::PanelSizes::Panel>;

// Grows (or shrinks) the panels from `first` on in the direction `step` (+1
// down, -1 up) to the end of the list, nearest first, by `amount` in all;
// answers how much was done.
int growFrom (Panels& panels, int first, int step, int amount)
{
    int done = 0;
    // A `first` of -1 or one past the end makes no pass, so callers can hand in index - 1 or index
    // + 1 unchecked. An amount of zero or less does nothing either.
    for (int i = first; done < amount && i >= 0 && i < (int) panels.size(); i += step)
        done += panels[(size_t) i].grow (amount - done);
    return done;
}

int shrinkFrom (Panels& panels, int first, int step, int amount)
{
    int done = 0;
    for (int i = first; done < amount && i >= 0 && i < (int) panels.size(); i += step)
        done += panels[(size_t) i].shrink (amount - done);
    return done;
}

// What the panels first to last can still grow (or shrink) by in all.
int room (const Panels& panels, int first, int last, bool toGrow)
{
    // Summed in long long because a panel without a maximum has maxSize INT_MAX, and two of those
    // would overflow an int.
    long long total = 0;
    for (int i = first; i <= last; ++i)
    {
        const auto& panel = panels[(size_t) i];
        total += toGrow ? std::max (0, panel.maxSize - panel.size) : std::max (0, panel.size - panel.minSize);
    }
    return (int) std::min<long long> (total, INT_MAX);
}
} // namespace

// Works from the last panel upwards, so the upper ones keep their height longest: 100, 100, 100
// with minimum 20 fitted into 180 becomes 100, 60, 20. The total still misses totalSpace when the
// panels' limits leave no room, for instance when all are at their minimum and the space is
// smaller.
ConcertinaPanel::PanelSizes ConcertinaPanel::PanelSizes::fittedInto (int totalSpace) const
{
    auto result = *this;
    auto& p = result.panels;
    const int last = (int) p.size() - 1;
    const auto difference = totalSpace - getTotalSize();

    if (difference > 0)
    {
        // Open panels take spare height before collapsed ones.
        auto left = difference;
        for (int i = last; i >= 0 && left > 0; --i)
            if (p[(size_t) i].size > p[(size_t) i].minSize)
                left -= p[(size_t) i].grow (left);
        // Reached with height left over when the open panels are full or none is open: three
        // collapsed panels of 20 in a space of 300 become 20, 20, 260.
        growFrom (p, last, -1, left);
    }
    else if (difference < 0)
    {
        shrinkFrom (p, last, -1, -difference);
    }

    return result;
}

ConcertinaPanel::PanelSizes ConcertinaPanel::PanelSizes::withResizedPanel (int index, int height, int totalSpace) const
{
    auto result = *this;
    auto& p = result.panels;
    auto& panel = p[(size_t) index];
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    const auto change = std::clamp (height, panel.minSize, std::max (panel.minSize, panel.maxSize)) - panel.size;

    if (change > 0)
    {
        // Unused height first, then the panels below, then those above.
        auto found = std::max (0, totalSpace - getTotalSize());
        found += shrinkFrom (p, index + 1, 1, change - found);
        found += shrinkFrom (p, index - 1, -1, change - found);
        // Spare height alone can exceed the change, hence the min. In the other direction, a
        // change of 100 that finds 30 spare, 50 below and nothing above grows the panel by 80.
        panel.size += std::min (change, found);
    }
    else if (change < 0)
    {
        // The released height goes to the panels below, then to those above. If none of them can
        // take it, fittedInto may hand it back to this panel, as happens with a single panel.
        panel.size += change;
        const auto given = growFrom (p, index + 1, 1, -change);
        growFrom (p, index - 1, -1, -change - given);
    }

    return result.fittedInto (totalSpace);
}

ConcertinaPanel::PanelSizes ConcertinaPanel::PanelSizes::withMovedPanel (int index, int position, int totalSpace) const
{
    auto result = *this;
    auto& p = result.panels;
    const int last = (int) p.size() - 1;

    // `top` is where the panel starts now, `position` where its top edge should go.
    int top = 0;
    for (int i = 0; i < index; ++i)
        top += p[(size_t) i].size;

    // The first panel cannot move, as nothing above it could give or take height.
    if (index > 0 && position > top)
    {
        // Down: the panels above grow by what the panel and those below give.
        const auto amount = std::min ({ position - top, room (p, 0, index - 1, true), room (p, index, last, false) });
        // The dragged panel gives height first, then those below it. Both calls move the same
        // amount, limited by the tighter side, so the total stays the same: a drag of 80 with only
        // 50 to give moves the edge by 50.
        shrinkFrom (p, index, 1, amount);
        growFrom (p, index - 1, -1, amount);
    }
    else if (index > 0 && position < top)
    {
        // Upwards the roles swap: the panels above shrink, the nearest first, and the dragged
        // panel is the first to grow.
        const auto amount = std::min ({ top - position, room (p, 0, index - 1, false), room (p, index, last, true) });
        shrinkFrom (p, index - 1, -1, amount);
        growFrom (p, index, 1, amount);
    }

    return result.fittedInto (totalSpace);
}

//==============================================================================
class ConcertinaPanel::PanelHolder : public juce::Component
{
public:
    PanelHolder (ConcertinaPanel& owner, juce::Component* content, bool takeOwnership)
        : panel (owner),
          component (content, takeOwnership)
    {
        addAndMakeVisible (*component);
    }

    ~PanelHolder() override
    {
        // A header that is not owned can outlive this holder and would otherwise keep a listener
        // that is gone.
        if (customHeader != nullptr)
            customHeader->removeMouseListener (this);
    }

    // Passing nullptr goes back to the header that paint draws.
    void setCustomHeader (juce::Component* header, bool takeOwnership)
    {
        // Has to happen before set, which may delete the old header.
        if (customHeader != nullptr)
            customHeader->removeMouseListener (this);

        customHeader.set (header, takeOwnership);

        if (customHeader != nullptr)
        {
            addAndMakeVisible (*customHeader);
            // The header's own clicks still reach it; drags and double-clicks
            // also resize the panel.
            customHeader->addMouseListener (this, false);
        }
        resized();
        repaint();
    }

    void paint (juce::Graphics& g) override
    {
        if (customHeader != nullptr)
            return;

        const auto area = getLocalBounds().withHeight (headerHeight);
        // The holder also covers the content's area, so the height test limits the highlight to
        // the header strip.
        const bool over = isMouseOver (false) && getMouseXYRelative().y < headerHeight;
        const bool down = over && isMouseButtonDown (false);

        // A look-and-feel that implements LookAndFeelMethods draws the header; with another one
        // the plain strip below is used.
        if (auto* methods = dynamic_cast<LookAndFeelMethods*> (&getLookAndFeel()))
        {
            methods->drawConcertinaPanelHeader (g, area, over, down, panel, *component);
            return;
        }

        const auto base = findColour (juce::ResizableWindow::backgroundColourId).contrasting (over ? 0.2f : 0.1f);
        g.setColour (down ? base.darker (0.1f) : base);
        g.fillRect (area);
        g.setColour (base.contrasting());
        g.drawText (component->getName(), area.reduced (6, 0), juce::Justification::centredLeft, true);
    }

    void resized() override
    {
        auto area = getLocalBounds();
        const auto header = area.removeFromTop (headerHeight);
        if (customHeader != nullptr)
            customHeader->setBounds (header);
        // In a collapsed panel the header takes the full height and the content is left with an
        // empty area.
        component->setBounds (area);
    }

    void mouseDown (const juce::MouseEvent&) override
    {
        // A drag is worked out from this snapshot and not from the sizes it has already changed,
        // so moving the mouse back restores the heights it had squeezed.
        dragStartSizes = panel.getFittedSizes();
        dragStartY = getY();
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        // The small jitter of a click does not count as a drag. A panel that started at 120 and is
        // dragged by 30 asks for position 150.
        if (e.mouseWasDraggedSinceMouseDown())
            panel.setLayout (dragStartSizes.withMovedPanel (
                panel.holders.indexOf (this), dragStartY + e.getDistanceFromDragStartY(), panel.getHeight()));
    }

    void mouseDoubleClick (const juce::MouseEvent&) override { panel.panelHeaderDoubleClicked (component); }

    ConcertinaPanel& panel;
    juce::OptionalScopedPointer<juce::Component> component;
    juce::OptionalScopedPointer<juce::Component> customHeader;
    // Matches minSize of the panel's entry in currentSizes; setPanelHeaderSize changes both.
    int headerHeight = defaultHeaderHeight;

private:
    PanelSizes dragStartSizes;
    int dragStartY = 0;

    JUCE_DECLARE_NON_COPYABLE (PanelHolder)
};

//==============================================================================
ConcertinaPanel::ConcertinaPanel() = default;

// Stops the animations while the holders they move still exist.
ConcertinaPanel::~ConcertinaPanel() { animator.cancelAllAnimations (false); }

int ConcertinaPanel::getNumPanels() const noexcept { return holders.size(); }

juce::Component* ConcertinaPanel::getPanel (int index) const noexcept
{
    // JUCE's arrays answer a null pointer for an index out of range, so a bad index ends in
    // nullptr.
    if (auto* holder = holders[index])
        return holder->component;
    return nullptr;
}

int ConcertinaPanel::indexOfComp (juce::Component* component) const noexcept
{
    for (int i = 0; i < holders.size(); ++i)
        if (holders.getUnchecked (i)->component == component)
            return i;
    return -1;
}

void ConcertinaPanel::addPanel (int insertIndex, juce::Component* component, bool takeOwnership)
{
    // An index out of range appends the panel.
    if (insertIndex < 0 || insertIndex > holders.size())
        insertIndex = holders.size();

    auto* holder = new PanelHolder (*this, component, takeOwnership);
    holders.insert (insertIndex, holder);
    // Goes in at the holder's index, because applyLayout pairs the two lists by position. The
    // panel starts collapsed to its header, and INT_MAX stands for no maximum.
    currentSizes.panels.insert (currentSizes.panels.begin() + insertIndex, { defaultHeaderHeight, defaultHeaderHeight, INT_MAX });
    addAndMakeVisible (holder);
    resized();
}

void ConcertinaPanel::removePanel (juce::Component* panelComponent)
{
    const auto index = indexOfComp (panelComponent);
    if (index < 0)
        return;

    // The animation is cancelled first, while the holder is still in the list to be looked up;
    // after that both lists lose the same index.
    animator.cancelAnimation (holders[index], false);
    currentSizes.panels.erase (currentSizes.panels.begin() + index);
    holders.remove (index);
    resized();
}

bool ConcertinaPanel::setPanelSize (juce::Component* panelComponent, int newHeight, bool)
{
    const auto index = indexOfComp (panelComponent);
    if (index < 0)
        return false;

    // The height includes the header, so 0 collapses the panel to its header alone.
    setLayout (getFittedSizes().withResizedPanel (index, newHeight, getHeight()));
    return true;
}

bool ConcertinaPanel::expandPanelFully (juce::Component* panelComponent, bool animate)
{
    const auto index = indexOfComp (panelComponent);
    if (index < 0)
        return false;

    const auto fitted = getFittedSizes();
    // Asks for the whole height and gets what the other panels can release: three panels of 100
    // with headers of 20 in 300 give 260. Asking again changes nothing, and the false answer tells
    // panelHeaderDoubleClicked to collapse the panel.
    const auto expanded = fitted.withResizedPanel (index, getHeight(), getHeight());
    if (expanded.panels[(size_t) index].size == fitted.panels[(size_t) index].size)
        return false;

    return setPanelSize (panelComponent, getHeight(), animate);
}

void ConcertinaPanel::setMaximumPanelSize (juce::Component* panelComponent, int maximumSize)
{
    const auto index = indexOfComp (panelComponent);
    if (index < 0)
        return;

    auto& panel = currentSizes.panels[(size_t) index];
    // maximumSize counts the content only: 200 under a header of 20 allows 220 in all.
    panel.maxSize = holders[index]->headerHeight + maximumSize;
    // Trimmed here because fittedInto does not shrink a panel just for being above its maximum.
    panel.size = std::min (panel.size, panel.maxSize);
    resized();
}

void ConcertinaPanel::setPanelHeaderSize (juce::Component* panelComponent, int headerSize)
{
    const auto index = indexOfComp (panelComponent);
    if (index < 0)
        return;

    auto* holder = holders[index];
    auto& panel = currentSizes.panels[(size_t) index];
    // Shifts the maximum so that the content keeps its own limit: a header going from 20 to 30
    // turns 220 into 230. INT_MAX is left alone, as it means no limit and adding to it would
    // overflow.
    if (panel.maxSize != INT_MAX)
        panel.maxSize += headerSize - holder->headerHeight;
    holder->headerHeight = headerSize;
    panel.minSize = headerSize;
    panel.size = std::max (panel.size, panel.minSize);
    // Called directly because setBounds does not trigger resized when the holder's size stays the
    // same, and the content still has to move to the new header height.
    holder->resized();
    resized();
}

void ConcertinaPanel::setCustomPanelHeader (juce::Component* panelComponent, juce::Component* headerComponent, bool takeOwnership)
{
    const auto index = indexOfComp (panelComponent);
    if (index >= 0)
        holders[index]->setCustomHeader (headerComponent, takeOwnership);
}

// The fitted sizes are not written back on a resize, so a layout of 100, 100, 100 squeezed into
// 180 returns once the height is 300 again.
ConcertinaPanel::PanelSizes ConcertinaPanel::getFittedSizes() const { return currentSizes.fittedInto (getHeight()); }

void ConcertinaPanel::resized() { applyLayout (getFittedSizes(), false); }

void ConcertinaPanel::setLayout (const PanelSizes& sizes)
{
    currentSizes = sizes;
    applyLayout (getFittedSizes(), true);
}

void ConcertinaPanel::applyLayout (const PanelSizes& sizes, bool animate)
{
    // A running animation would otherwise go on moving holders towards their old bounds.
    if (! animate)
        animator.cancelAllAnimations (false);

    int y = 0;
    for (int i = 0; i < holders.size(); ++i)
    {
        const auto height = sizes.panels[(size_t) i].size;
        const juce::Rectangle<int> bounds (0, y, getWidth(), height);
        auto* holder = holders.getUnchecked (i);

        if (animate)
            animator.animateComponent (holder, bounds, 1.0f, animationMs, false, 1.0, 1.0);
        else
            holder->setBounds (bounds);

        y += height;
    }
}

void ConcertinaPanel::panelHeaderDoubleClicked (juce::Component* component)
{
    // Expanding fails when the panel cannot grow any further, and the double-click then collapses
    // it.
    if (! expandPanelFully (component, true))
        setPanelSize (component, 0, true);
}

std::unique_ptr<juce::AccessibilityHandler> ConcertinaPanel::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}
} // namespace QSR
