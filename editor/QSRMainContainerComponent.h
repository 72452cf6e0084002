#pragma once

#include "editor/QSRBottomBarComponent.h"
#include "editor/QSRComponentBase.h"
#include "editor/QSRViewContainerComponent.h"

/** The editor window's content: the header above the view, and the bottom bar
    (hidden) below it, laid out from three layout sizes times `scale`. */
class QSRMainContainerComponent : public juce::QSRComponentBase
{
public:
    /** A layout size in layout units. */
    struct Size
    {
        int width = 0;
        int height = 0;
    };

    QSRMainContainerComponent();

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Width and height of the whole layout: the view's width, and the
        heights of header, view and bottom bar added up. */
    int getLayoutWidth() const noexcept { return viewSize.width; }
    int getLayoutHeight() const noexcept { return headerSize.height + viewSize.height + bottomBarSize.height; }

    Size viewSize, headerSize, bottomBarSize;
    juce::QSRComponentBase header;
    QSRViewContainerComponent view;
    QSRBottomBarComponent bottomBar;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRMainContainerComponent)
};

/** The nearest integer, an exact half going to the even neighbour. */
int roundHalfToEven (float value) noexcept;
