#include "dsp-blocks/ConcertinaPanel.h"

#include <algorithm>
#include <climits>

namespace QSR
{
//==============================================================================
// The sizes are shared out as juce::ConcertinaPanel shares them, so that a
// layout made of the same calls gives the same bounds.

namespace
{
// The int nearest to `value`: sums and differences are taken in 64 bits, so
// that unbounded maximums (INT_MAX) never overflow.
int saturated (long long value) noexcept { return (int) std::clamp<long long> (value, INT_MIN, INT_MAX); }

// A maximum above this counts as no maximum at all.
constexpr int unboundedSize = 0x100000;
} // namespace

int ConcertinaPanel::PanelSizes::Panel::grow (int amount) noexcept
{
    const auto change = saturated (std::min<long long> (amount, (long long) maxSize - size));
    size += change;
    return change;
}

int ConcertinaPanel::PanelSizes::Panel::shrink (int amount) noexcept
{
    const auto change = saturated (std::min<long long> (amount, (long long) size - minSize));
    size -= change;
    return change;
}

void ConcertinaPanel::PanelSizes::Panel::resizeTo (int height) noexcept
{
    // The maximum wins over the minimum should a caller set it lower.
    size = height > maxSize ? maxSize : std::max (height, minSize);
}

int ConcertinaPanel::PanelSizes::totalSize (int begin, int end) const noexcept
{
    long long total = 0;
    for (int i = begin; i < end; ++i)
        total += panels[(size_t) i].size;
    return saturated (total);
}

int ConcertinaPanel::PanelSizes::minimumSize (int begin, int end) const noexcept
{
    long long total = 0;
    for (int i = begin; i < end; ++i)
        total += panels[(size_t) i].minSize;
    return saturated (total);
}

int ConcertinaPanel::PanelSizes::maximumSize (int begin, int end) const noexcept
{
    long long total = 0;
    for (int i = begin; i < end; ++i)
    {
        const auto maximum = panels[(size_t) i].maxSize;
        if (maximum > unboundedSize)
            return maximum; // one unbounded panel leaves the range unbounded
        total += maximum;
    }
    return saturated (total);
}

void ConcertinaPanel::PanelSizes::growInOrder (int begin, int end, int amount, bool bottomUp)
{
    // One pass is enough: each panel passed is full afterwards, even one that
    // lay above its maximum and gave height back.
    for (int n = 0; n < end - begin && amount > 0; ++n)
        amount -= panels[(size_t) (bottomUp ? end - 1 - n : begin + n)].grow (amount);
}

void ConcertinaPanel::PanelSizes::stretch (int begin, int end, int amount, Share share)
{
    if (end <= begin)
        return;

    if (amount <= 0)
    {
        auto missing = -amount;
        const bool bottomUp = share != Share::topDown;
        for (int n = 0; n < end - begin && missing > 0; ++n)
            missing -= panels[(size_t) (bottomUp ? end - 1 - n : begin + n)].shrink (missing);
        return;
    }

    if (share != Share::byOpenPanels)
    {
        growInOrder (begin, end, amount, share == Share::bottomUp);
        return;
    }

    // The open panels (above their header, below their maximum) share the
    // height: from the bottom up, each takes its part of what is left.
    std::vector<Panel*> open;
    for (int i = begin; i < end; ++i)
    {
        auto& panel = panels[(size_t) i];
        if (panel.size < panel.maxSize && panel.size > panel.minSize)
            open.push_back (&panel);
    }

    // Four rounds: what the panels at their maximum cannot take is shared
    // again among the others.
    for (int round = 0; round < 4 && amount > 0; ++round)
    {
        for (auto k = (int) open.size(); --k >= 0 && amount > 0;)
            amount -= open[(size_t) k]->grow (amount / (k + 1));
    }

    // What is left goes to the panels of the range, open or collapsed, from
    // the bottom up.
    growInOrder (begin, end, amount, true);
}

ConcertinaPanel::PanelSizes ConcertinaPanel::PanelSizes::fittedInto (int totalSpace) const
{
    const auto count = (int) panels.size();
    const auto space = std::max (totalSpace, minimumSize (0, count));

    auto result = *this;
    result.stretch (0, count, saturated ((long long) space - totalSize (0, count)), Share::byOpenPanels);
    return result;
}

ConcertinaPanel::PanelSizes ConcertinaPanel::PanelSizes::withResizedPanel (int index, int height, int totalSpace) const
{
    auto result = *this;

    // A container without height has nothing to share yet: the size is kept
    // as asked for and fitted once the container has a height.
    if (totalSpace <= 0)
    {
        result.panels[(size_t) index].size = height;
        return result;
    }

    const auto count = (int) panels.size();
    const auto space = std::max (totalSpace, minimumSize (0, count));

    // The panels above answer first, the nearest of them first; then the
    // panels from the bottom up to this one, which shrinks last.
    result.panels[(size_t) index].resizeTo (height);
    result.stretch (0, index, saturated ((long long) space - result.totalSize (0, count)), Share::bottomUp);
    result.stretch (index, count, saturated ((long long) space - result.totalSize (0, count)), Share::bottomUp);
    return result.fittedInto (space);
}

ConcertinaPanel::PanelSizes ConcertinaPanel::PanelSizes::withMovedPanel (int index, int position, int totalSpace) const
{
    const auto count = (int) panels.size();
    const auto space = std::max (totalSpace, minimumSize (0, count));
    // The panel and those below cannot be taller than their maximums allow.
    const auto top = saturated (std::max<long long> (position, (long long) space - maximumSize (index, count)));

    // The panels above take the new top, the nearest of them first; the
    // panel and those below fill the rest, from the panel down.
    auto result = *this;
    result.stretch (0, index, saturated ((long long) top - result.totalSize (0, index)), Share::bottomUp);
    result.stretch (index, count, saturated ((long long) space - result.totalSize (0, count)), Share::topDown);
    return result;
}

//==============================================================================
class ConcertinaPanel::PanelHolder : public juce::Component
{
public:
    PanelHolder (ConcertinaPanel& owner, juce::Component* content, bool takeOwnership)
        : panel (owner),
          component (content, takeOwnership)
    {
        // The default header shows the mouse over and down.
        setRepaintsOnMouseActivity (true);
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

    /** The header's height: the panel's smallest size. */
    int headerSize() const noexcept
    {
        const auto index = panel.holders.indexOf (this);
        return index >= 0 ? panel.currentSizes.panels[(size_t) index].minSize : 0;
    }

    void paint (juce::Graphics& g) override
    {
        if (customHeader != nullptr)
            return;

        const juce::Rectangle<int> area (getWidth(), headerSize());
        g.reduceClipRegion (area);
        const bool over = isMouseOver();
        const bool down = isMouseButtonDown();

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
        const auto header = area.removeFromTop (headerSize());
        if (customHeader != nullptr)
            customHeader->setBounds (header);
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
    jassert (component != nullptr);
    jassert (indexOfComp (component) < 0); // each component can be one panel only
    if (component == nullptr)
        return;

    if (insertIndex < 0 || insertIndex > holders.size())
        insertIndex = holders.size();

    currentSizes.panels.insert (currentSizes.panels.begin() + insertIndex, { defaultHeaderHeight, defaultHeaderHeight, INT_MAX });
    holders.insert (insertIndex, new PanelHolder (*this, component, takeOwnership));
    addAndMakeVisible (holders[insertIndex]);
    resized();
}

void ConcertinaPanel::removePanel (juce::Component* panelComponent)
{
    const auto index = indexOfComp (panelComponent);
    if (index < 0)
        return;

    animator.cancelAnimation (holders[index], false);
    holders.remove (index);
    currentSizes.panels.erase (currentSizes.panels.begin() + index);
    resized();
}

bool ConcertinaPanel::setPanelSize (juce::Component* panelComponent, int newHeight, bool)
{
    const auto index = indexOfComp (panelComponent);
    if (index < 0)
        return false;

    // The answer compares the kept sizes, not what is shown: a size kept
    // below what the container stretches the panel to still changes.
    const auto before = currentSizes.panels[(size_t) index].size;
    const auto headerSize = currentSizes.panels[(size_t) index].minSize;
    setLayout (currentSizes.withResizedPanel (index, saturated ((long long) newHeight + headerSize), getHeight()));
    return currentSizes.panels[(size_t) index].size != before;
}

bool ConcertinaPanel::expandPanelFully (juce::Component* panelComponent, bool animate)
{
    return setPanelSize (panelComponent, getHeight(), animate);
}

void ConcertinaPanel::setMaximumPanelSize (juce::Component* panelComponent, int maximumSize)
{
    const auto index = indexOfComp (panelComponent);
    if (index < 0)
        return;

    auto& panel = currentSizes.panels[(size_t) index];
    panel.maxSize = saturated ((long long) panel.minSize + maximumSize);
    resized();
}

void ConcertinaPanel::setPanelHeaderSize (juce::Component* panelComponent, int headerSize)
{
    const auto index = indexOfComp (panelComponent);
    if (index < 0)
        return;

    // The content keeps its height; the maximum is left as it was.
    auto& panel = currentSizes.panels[(size_t) index];
    panel.size = saturated ((long long) panel.size + headerSize - panel.minSize);
    panel.minSize = headerSize;
    // The header area changes even where the holder keeps its bounds.
    holders[index]->resized();
    resized();
}

void ConcertinaPanel::setCustomPanelHeader (juce::Component* panelComponent, juce::Component* headerComponent, bool takeOwnership)
{
    juce::OptionalScopedPointer<juce::Component> header (headerComponent, takeOwnership);

    const auto index = indexOfComp (panelComponent);
    if (index >= 0)
        holders[index]->setCustomHeader (header.release(), takeOwnership);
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
