#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace QSR
{
/** A container that stacks panels vertically, each under a header, and lets
    them be resized (by dragging a header), expanded and collapsed (by
    double-clicking a header or by calls), with animated transitions.

    It lays its panels out exactly as juce::ConcertinaPanel does: a panel's
    height counts its header, which is also its smallest height, and a size
    asked for is the height under the header. The one difference is that a
    change of layout by a call or a mouse gesture is always animated. */
class ConcertinaPanel : public juce::Component
{
public:
    ConcertinaPanel();
    ~ConcertinaPanel() override;

    /** Adds a panel at `insertIndex` (-1 or past the end: at the end),
        collapsed to its 20-pixel header; the component's name is shown in its
        default header. */
    void addPanel (int insertIndex, juce::Component* component, bool takeOwnership);

    /** Removes a panel, deleting its component if the panel owns it. */
    void removePanel (juce::Component* panelComponent);

    int getNumPanels() const noexcept;

    /** The component of panel `index`, or null. */
    juce::Component* getPanel (int index) const noexcept;

    /** Asks for `newHeight` under the panel's header. The height freed or
        needed is given to or taken from the panels above first (nearest
        first), then from the bottom panel up. The change is always animated
        (`animate` is kept for callers and has no effect). Answers whether the
        panel's size changed; false when the component is not a panel. */
    bool setPanelSize (juce::Component* panelComponent, int newHeight, bool animate);

    /** Asks for the whole height of the container under the panel's header
        (its maximum size, when it has one); answers as setPanelSize does. */
    bool expandPanelFully (juce::Component* panelComponent, bool animate);

    /** The largest height of a panel's content (its header comes on top). */
    void setMaximumPanelSize (juce::Component* panelComponent, int maximumSize);

    /** The height of a panel's header (20 by default); the panel grows or
        shrinks with it, and it is also the panel's smallest height. */
    void setPanelHeaderSize (juce::Component* panelComponent, int headerSize);

    /** Replaces a panel's default header with a component of its own; null
        brings the default back. */
    void setCustomPanelHeader (juce::Component* panelComponent, juce::Component* headerComponent, bool takeOwnership);

    /** What a look-and-feel implements to draw the default headers. */
    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;
        virtual void drawConcertinaPanelHeader (juce::Graphics&,
                                                const juce::Rectangle<int>& area,
                                                bool isMouseOver,
                                                bool isMouseDown,
                                                ConcertinaPanel&,
                                                juce::Component& panel) = 0;
    };

    /** The time an animated change takes. */
    static constexpr int animationMs = 150;

private:
    class PanelHolder;

    /** The heights of the panels, with the rules that share out the height
        of the container between them. */
    struct PanelSizes
    {
        struct Panel
        {
            int size = 0;
            int minSize = 0;
            int maxSize = 0;

            /** Grows by up to `amount`, or shrinks to the maximum when the
                size lies above it; answers the change. */
            int grow (int amount) noexcept;
            /** Shrinks by up to `amount`, or grows to the minimum when the
                size lies below it; answers the change. */
            int shrink (int amount) noexcept;
            /** Sets the size to `height` within the minimum and maximum. */
            void resizeTo (int height) noexcept;
        };

        std::vector<Panel> panels;

        /** The sizes that fill `totalSpace`: spare height is shared by the
            open panels that can still grow, missing height is taken from the
            bottom up. */
        PanelSizes fittedInto (int totalSpace) const;

        /** Panel `index` resized to `height` within its bounds, the others
            giving or taking the difference. */
        PanelSizes withResizedPanel (int index, int height, int totalSpace) const;

        /** The top of panel `index` moved to `position`. */
        PanelSizes withMovedPanel (int index, int position, int totalSpace) const;

    private:
        /** How growth is shared out over a range of panels. */
        enum class Share
        {
            topDown,
            bottomUp,
            byOpenPanels
        };

        /** Grows (amount > 0) or shrinks the panels `begin` to `end` - 1 by
            `amount` in all, as far as they can; shrinking goes top down for
            `Share::topDown` and bottom up otherwise. */
        void stretch (int begin, int end, int amount, Share share);
        void growInOrder (int begin, int end, int amount, bool bottomUp);

        int totalSize (int begin, int end) const noexcept;
        int minimumSize (int begin, int end) const noexcept;
        int maximumSize (int begin, int end) const noexcept;
    };

    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    int indexOfComp (juce::Component* component) const noexcept;
    PanelSizes getFittedSizes() const;
    void applyLayout (const PanelSizes& sizes, bool animate);
    /** Makes `sizes` the current layout and animates the panels to it. */
    void setLayout (const PanelSizes& sizes);
    void panelHeaderDoubleClicked (juce::Component* component);

    PanelSizes currentSizes;
    juce::OwnedArray<PanelHolder> holders;
    juce::ComponentAnimator animator;

    static constexpr int defaultHeaderHeight = 20;

    JUCE_DECLARE_NON_COPYABLE (ConcertinaPanel)
};
} // namespace QSR
