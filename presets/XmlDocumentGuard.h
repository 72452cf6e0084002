#pragma once

#include <juce_core/juce_core.h>

namespace vh::presets
{
/** Whether juce::XmlDocument can be trusted to return from `text`: walks the
    text the way JUCE 7's parser does, without building anything, and answers
    false for

    - a processing instruction among an element's children that is followed
      (after white space, comments and further instructions) by text: JUCE's
      parser then goes round the same spot for ever, as in "<u><?a?>x</u>";
      instructions before or after the root element, inside a start tag, a
      comment, a CDATA section or an attribute value are harmless;
    - the same inside an undeclared entity reference, whose name JUCE reads
      back as content ("&<b><?a?>x</b>;");
    - any entity reference other than the five predefined ones, in a document
      whose DOCTYPE declares entities: JUCE's expansion of declared entities
      can loop without end ("<!ENTITY e 'a;&b'>"), so these are not expanded
      here but refused;
    - a hexadecimal character reference cut off by the end of the text, after
      which JUCE reads past the end;
    - elements nested deeper than `maxDepth`, counted as the parser recurses
      (entity contents included). */
bool xmlDocumentCanRead (const juce::String& text, int maxDepth);
} // namespace vh::presets
