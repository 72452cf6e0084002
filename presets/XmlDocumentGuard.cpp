/*
 * Follows the path juce::XmlDocument would take through a text, building no elements, to tell
 * beforehand whether the parser would get through it. The walk passes header and doctype, then
 * recurses through elements, attributes, text and entities, all moving one shared input position.
 * Two flags steer it: outOfData marks the end of the text, an ordinary way to finish, while
 * refused stops the loops and makes the answer false. Steps and their order must match the
 * parser's, or the two positions drift apart and the answer no longer holds.
 */
#include "presets/XmlDocumentGuard.h"

namespace vh::presets
{
namespace
{
using Pointer = juce::String::CharPointerType;

// The characters JUCE's parser takes for tag and attribute names.
bool isNameCharacter (juce::juce_wchar c)
{
    if (c < 160)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ':'
               || c == '.';

    return juce::CharacterFunctions::isLetterOrDigit (c);
}

Pointer endOfName (Pointer p)
{
    while (isNameCharacter (*p))
        ++p;
    return p;
}

/** Follows the text position by position as juce::XmlDocument moves through
    it; each member mirrors the parser step of the same name. `refused` ends
    the walk. */
class Walk
{
public:
    Walk (Pointer text, int depthLimit)
        : input (text),
          maxDepth (depthLimit)
    {}

    // True says that the parser comes to an end, not that the text is valid XML: malformed input
    // at which it simply stops also answers true.
    bool run()
    {
        if (input.isEmpty() || ! parseHeader() || ! parseDoctype())
            return true; // JUCE gives up on these at once

        readNextElement (true);
        return ! refused;
    }

private:
    juce::juce_wchar readNextChar()
    {
        const auto c = input.getAndAdvance();
        if (c == 0)
        {
            outOfData = true;
            // Steps back onto the terminator, so that this read leaves input within the text and a
            // further one meets the end again.
            --input;
        }
        return c;
    }

    bool parseHeader()
    {
        skipNextWhiteSpace();

        if (input.compareUpTo (juce::CharPointer_ASCII ("<?xml"), 5) == 0)
        {
            const auto headerEnd = juce::CharacterFunctions::find (input, juce::CharPointer_ASCII ("?>"));
            if (headerEnd.isEmpty())
                return false;

            input = headerEnd + 2;
            skipNextWhiteSpace();
        }

        return true;
    }

    bool parseDoctype()
    {
        if (input.compareUpTo (juce::CharPointer_ASCII ("<!DOCTYPE"), 9) != 0)
            return true;

        input += 9;
        const auto start = input;

        // The doctype's own opening bracket was consumed above, hence the start at 1. With one
        // entity declaration inside, open goes 1, 2, 1, 0, so the inner closing bracket does not
        // end the doctype.
        for (int open = 1; open > 0;)
        {
            const auto c = readNextChar();
            if (outOfData)
                return false;

            if (c == '<')
                ++open;
            else if (c == '>')
                --open;
        }

        declaresEntities = juce::String (start, input).containsIgnoreCase ("<!entity");
        return true;
    }

    void skipNextWhiteSpace()
    {
        // Loops because comments and processing instructions count as white space here and may
        // follow one another.
        for (;;)
        {
            input.incrementToEndOfWhitespace();

            if (input.isEmpty())
            {
                outOfData = true;
                return;
            }

            if (*input != '<')
                return;

            if (input[1] == '!' && input[2] == '-' && input[3] == '-')
            {
                input += 4;
                const auto close = input.indexOf (juce::CharPointer_ASCII ("-->"));
                if (close < 0)
                {
                    outOfData = true;
                    return;
                }
                input += close + 3;
                continue;
            }

            if (input[1] == '?')
            {
                input += 2;
                const auto close = input.indexOf (juce::CharPointer_ASCII ("?>"));
                if (close < 0)
                {
                    outOfData = true;
                    return;
                }
                input += close + 2;
                continue;
            }

            return;
        }
    }

    /** Moves past one entity reference; answers the text JUCE puts in its
        place when that text could hold elements, else an empty string. */
    juce::String readEntity()
    {
        ++input;

        // Predefined names are tried first and hold even when the doctype declares entities; each
        // stands for one character, which cannot hold an element.
        for (const auto* predefined : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            const auto length = (int) std::strlen (predefined);
            if (input.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (predefined), length) == 0)
            {
                input += length;
                return {};
            }
        }

        if (*input == '#')
        {
            ++input;

            if (*input == 'x' || *input == 'X')
            {
                ++input;
                // Stops at the semicolon, at the first character that is no hex digit or at the
                // ninth digit; the step after the loop then passes over whichever it was.
                for (int digits = 0; input[0] != ';'; ++input)
                    if (juce::CharacterFunctions::getHexDigitValue (input[0]) < 0 || ++digits > 8)
                        break;

                if (input.isEmpty())
                {
                    refused = true; // JUCE steps over the terminator
                    return {};
                }
                ++input;
            }
            else if (input[0] >= '0' && input[0] <= '9')
            {
                // Counts characters of any kind, not only digits: the semicolon or the thirteenth
                // character ends the reference and is stepped over.
                for (int digits = 0;; ++input)
                {
                    if (input[0] == 0)
                        return {};
                    if (input[0] == ';' || ++digits > 12)
                        break;
                }
                ++input;
            }

            return {}; // one character at most
        }

        const auto start = input;
        // The name runs to the next semicolon wherever that is, so it can contain brackets, white
        // space and whole elements; readText depends on getting it back to walk it.
        const auto semicolon = input.indexOf ((juce::juce_wchar) ';');
        if (semicolon < 0)
        {
            outOfData = true;
            return {};
        }

        input += semicolon + 1;

        // Declared text may hold elements or further references, and the declarations themselves
        // were not kept, so a named reference that gets this far is refused.
        if (declaresEntities)
        {
            refused = true;
            return {};
        }

        // An undeclared entity reads as its own name.
        return juce::String (start, (size_t) semicolon);
    }

    void readQuotedString()
    {
        const auto quote = readNextChar();

        while (! outOfData && ! refused)
        {
            const auto c = readNextChar();
            if (c == quote)
                return;

            // Gives the character back, so that readEntity finds its ampersand and the scan below
            // sees the first character too.
            --input;

            if (c == '&')
            {
                readEntity();
                continue;
            }

            for (;;)
            {
                const auto character = *input;

                if (character == quote)
                {
                    ++input;
                    return;
                }

                if (character == '&')
                    break;

                if (character == 0)
                {
                    outOfData = true;
                    break;
                }

                ++input;
            }
        }
    }

    /** Answers whether the parser would have made an element here. */
    bool readNextElement (bool alsoParseSubElements)
    {
        skipNextWhiteSpace();

        if (outOfData || *input != '<')
            return false;

        ++input;
        auto nameEnd = endOfName (input);

        if (nameEnd == input)
        {
            skipNextWhiteSpace();
            nameEnd = endOfName (input);
            if (nameEnd == input)
                return false;
        }

        input = nameEnd;

        while (! refused)
        {
            skipNextWhiteSpace();
            const auto c = *input;

            if (c == '/' && input[1] == '>')
            {
                input += 2;
                break;
            }

            if (c == '>')
            {
                ++input;
                if (alsoParseSubElements)
                    readChildElements();
                break;
            }

            // A malformed attribute ends the element, but the element still counts as made: the
            // answer after the loop is true and the caller goes on from this position.
            if (! isNameCharacter (c))
                break;

            input = endOfName (input);
            skipNextWhiteSpace();

            if (readNextChar() != '=')
                break;

            skipNextWhiteSpace();
            if (*input != '"' && *input != '\'')
                break;

            readQuotedString();
        }

        return true;
    }

    void readChildElements()
    {
        // Counts the elements open around this point, since each is a further level of recursion.
        // With maxDepth 2, a third nested element that opens a body is refused, while a
        // self-closing one there is accepted because it never gets here.
        if (++depth > maxDepth)
            refused = true;

        while (! refused)
        {
            const auto beforeWhiteSpace = input;
            skipNextWhiteSpace();

            if (outOfData)
                break;

            if (*input == '<')
            {
                // Any closing tag ends this element; its name is not compared with the opening
                // one.
                if (input[1] == '/')
                {
                    const auto close = input.indexOf ((juce::juce_wchar) '>');
                    if (close >= 0)
                        input += close + 1;
                    break;
                }

                if (input[1] == '!' && (input + 2).compareUpTo (juce::CharPointer_ASCII ("[CDATA["), 7) == 0)
                {
                    input += 9;
                    const auto close = input.indexOf (juce::CharPointer_ASCII ("]]>"));
                    if (close < 0)
                        break; // unterminated: the parser stops at the end of the text

                    input += close + 3;
                }
                else if (! readNextElement (true))
                {
                    break;
                }

                continue;
            }

            // A run of text, read from before the white space.
            input = beforeWhiteSpace;

            // readText can answer true without moving. A processing instruction directly followed
            // by a letter does this: the white space step passes the instruction and sees the
            // letter, but the text starts back at the instruction's bracket, where readText stops
            // at once.
            if (! readText())
                break;

            // Nothing read: the parser would start this same step again for ever.
            if (input == beforeWhiteSpace)
                refused = true;
        }

        --depth;
    }

    /** The text of one run; false where the parser leaves the element. */
    bool readText()
    {
        while (! refused)
        {
            const auto c = *input;

            if (c == '<')
            {
                if (input[1] == '!' && input[2] == '-' && input[3] == '-')
                {
                    input += 4;
                    const auto close = input.indexOf (juce::CharPointer_ASCII ("-->"));
                    if (close < 0)
                    {
                        outOfData = true;
                        return false;
                    }
                    input += close + 3;
                    continue;
                }

                return true;
            }

            if (c == 0)
            {
                outOfData = true;
                return false;
            }

            if (c == '&')
            {
                const auto replacement = readEntity();

                if (replacement.startsWithChar ('<') && replacement[1] != 0)
                {
                    // The replacement stands in for the input for a while. Its string is a local
                    // that outlives the inner walk, and depth carries on, so its elements count
                    // towards the same limit. outOfData is put back afterwards because the end of
                    // the replacement is not the end of the document.
                    const auto resumeAt = input;
                    const auto wasOutOfData = outOfData;
                    input = replacement.getCharPointer();
                    outOfData = false;

                    while (! refused && readNextElement (true))
                    {}

                    input = resumeAt;
                    outOfData = wasOutOfData;
                }

                continue;
            }

            while (*input != '<' && *input != '&' && *input != 0)
                ++input;
        }

        return false;
    }

    // Points into the caller's text, or for a while into a replacement, and owns neither.
    Pointer input;
    const int maxDepth;
    int depth = 0;
    bool outOfData = false;
    bool declaresEntities = false;
    bool refused = false;
};
} // namespace

bool xmlDocumentCanRead (const juce::String& text, int maxDepth) { return Walk (text.getCharPointer(), maxDepth).run(); }
} // namespace vh::presets
