#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace QSR
{
/** A container that stacks panels vertically, each under a header, and lets
    them be resized (by dragging a header), expanded and collapsed (by
    double-clicking a header or by calls), with animated transitions.

    A panel's height counts its header: a collapsed panel shows only its
    header, and the panels always share the container's full height. */
class ConcertinaPanel : public juce::Component
{
public:
    ConcertinaPanel();
    ~ConcertinaPanel() override;

    /** Adds a panel at `insertIndex` (-1 or past the end: at the end),
        collapsed; the component's name is shown in its default header. */
    void addPanel (int insertIndex, juce::Component* component, bool takeOwnership);

    /** Removes a panel, deleting its component if the panel owns it. */
    void removePanel (juce::Component* panelComponent);

    int getNumPanels() const noexcept;

    /** The component of panel `index`, or null. */
    juce::Component* getPanel (int index) const noexcept;

    /** Asks for a new height of a panel (header included), taking the space
        from or giving it to the panels below first, then those above. The
        change is always animated (`animate` is kept for callers and has no
        effect). False when the component is not a panel. */
    bool setPanelSize (juce::Component* panelComponent, int newHeight, bool animate);

    /** Gives a panel as much height as it can take. False when the component
        is not a panel or the panel is already as large as it can be. */
    bool expandPanelFully (juce::Component* panelComponent, bool animate);

    /** The largest height of a panel's content (its header comes on top). */
    void setMaximumPanelSize (juce::Component* panelComponent, int maximumSize);

    /** The height of a panel's header (20 by default); it is also the
        panel's smallest height. */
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

    /** The heights of the panels, with the rules that keep them between each
        panel's smallest and largest height. */
    struct PanelSizes
    {
        struct Panel
        {
            int size = 0;
            int minSize = 0;
            int maxSize = 0;

            /** Grows by up to `amount`; answers the growth. */
            int grow (int amount) noexcept;
            /** Shrinks by up to `amount`; answers the shrinkage. */
            int shrink (int amount) noexcept;
        };

        std::vector<Panel> panels;

        int getTotalSize() const noexcept;

        /** The sizes that fill `totalSpace`: spare height goes to the open
            panels from the bottom up (then to collapsed ones), missing height
            is taken from the bottom up. */
        PanelSizes fittedInto (int totalSpace) const;

        /** Panel `index` resized to `height`, within its bounds and what the
            other panels can give. */
        PanelSizes withResizedPanel (int index, int height, int totalSpace) const;

        /** The top of panel `index` moved to `position`. */
        PanelSizes withMovedPanel (int index, int position, int totalSpace) const;
    };

private:
    class PanelHolder;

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
