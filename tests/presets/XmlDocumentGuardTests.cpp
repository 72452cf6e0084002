// Which texts juce::XmlDocument never returns from, learnt from JUCE itself:
// each text is parsed by JUCE in a child process that is stopped once it has
// spent a tenth of a second of processor time. The guard must refuse exactly
// those (and, by choice, entity references of documents that declare
// entities), and must leave every other text to JUCE.
#include "presets/XmlDocumentGuard.h"
#include "presets/XmlTreeFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
enum class Juce
{
    element, // returns an element
    nothing, // returns null
    hangs    // never returns
};

std::string nameOf (Juce outcome)
{
    return outcome == Juce::element ? "an element" : outcome == Juce::nothing ? "null" : "never returns";
}

/** Keeps the child's JUCE assertions (on names it does not accept, say) out
    of the test's output; they belong to JUCE's parse, not to the guard. */
struct SilentLogger : juce::Logger
{
    void logMessage (const juce::String&) override {}
};

/** What JUCE's parser does with `text`, run where a parser that never
    returns can be stopped. */
Juce parsedByJuce (const juce::String& text)
{
    const auto child = fork();
    if (child == 0)
    {
        static SilentLogger silent;
        juce::Logger::setCurrentLogger (&silent);
        itimerval limit {};
        limit.it_value.tv_usec = 100000; // processor time, so a loaded machine cannot fake a hang
        setitimer (ITIMER_VIRTUAL, &limit, nullptr);
        const auto xml = juce::XmlDocument (text).getDocumentElement();
        _exit (xml != nullptr ? 1 : 0);
    }

    int status = 0;
    waitpid (child, &status, 0);

    if (WIFSIGNALED (status) && WTERMSIG (status) == SIGVTALRM)
        return Juce::hangs;

    EXPECT_TRUE (WIFEXITED (status)) << "the parser crashed";
    return WIFEXITED (status) && WEXITSTATUS (status) == 1 ? Juce::element : Juce::nothing;
}

struct GuardCase
{
    const char* name;
    std::string text;
    Juce juce;
    bool refused; // by the guard
};

void PrintTo (const GuardCase& c, std::ostream* os) { *os << c.name; }

class XmlDocumentGuard : public ::testing::TestWithParam<GuardCase>
{};

TEST_P (XmlDocumentGuard, RefusesWhatJuceNeverReturnsFrom)
{
    const auto& c = GetParam();
    const auto text = juce::String::fromUTF8 (c.text.data(), (int) c.text.size());

    EXPECT_EQ (nameOf (parsedByJuce (text)), nameOf (c.juce))
        << "JUCE's parser behaves differently from the one these cases were learnt from";
    EXPECT_EQ (vh::presets::xmlDocumentCanRead (text, vh::presets::maxXmlDepth), ! c.refused);

    if (! c.refused)
        EXPECT_EQ (vh::presets::parseXmlText (text) != nullptr, c.juce == Juce::element);
}

const auto returns = Juce::element;
const auto hangs = Juce::hangs;

INSTANTIATE_TEST_SUITE_P (
    Table,
    XmlDocumentGuard,
    ::testing::Values (
        // Processing instructions where JUCE skips them.
        GuardCase { "BeforeTheRoot", "<?xml version=\"1.0\"?><?style x?>\r\n<r/>", returns, false },
        GuardCase { "AfterTheRoot", "<r/><?p?>text", returns, false },
        GuardCase { "InsideAComment", "<r><!-- <?p?> --> text</r>", returns, false },
        GuardCase { "InsideCdata", "<r><![CDATA[<?p?>]]> text</r>", returns, false },
        GuardCase { "InsideAnAttributeValue", "<r a='<?p?>x'/>", returns, false },
        GuardCase { "InsideAStartTag", "<r <?p?> a='1'>x</r>", returns, false },
        GuardCase { "InsideTheDoctype", "<!DOCTYPE r [<?p?>]><r/>", returns, false },
        GuardCase { "AmongChildrenBeforeAnElement", "<r>x<?p?><c/></r>", returns, false },
        GuardCase { "AmongChildrenBeforeTheEndTag", "<r>\r\n  <?p?>\r\n</r>", returns, false },
        GuardCase { "AmongChildrenBeforeCdata", "<r><?p?><![CDATA[x]]></r>", returns, false },
        GuardCase { "EscapedIsText", "<r>&lt;?p?&gt;x</r>", returns, false },
        // Processing instructions among an element's children followed by text.
        GuardCase { "FollowedByAGreaterThan", "<u><?a?>>", hangs, true },
        GuardCase { "FollowedByText", "<r><?p?> text</r>", hangs, true },
        GuardCase { "FollowedByAnEntity", "<r><?p?>&amp;</r>", hangs, true },
        GuardCase { "BetweenTexts", "<r>x<?p?>y</r>", hangs, true },
        GuardCase { "ThenACommentThenText", "<r><?p?><!--c-->y</r>", hangs, true },
        GuardCase { "TwoThenText", "<r><?p?><?q?>y</r>", hangs, true },
        GuardCase { "InANestedElement", "<r><c><?p?>t</c></r>", hangs, true },
        GuardCase { "ThenANoBreakSpace", "<r><?p?>\xc2\xa0</r>", hangs, true },
        GuardCase { "InAPreset",
                    "<?xml version=\"1.0\"?>\n<varnhold><PARAM id=\"paramVoice\" value=\"1\"/><?pi x?>></varnhold>",
                    hangs,
                    true },
        GuardCase { "AfterAnElementThatFailed", "<r><c x></c>t<?p?>y</r>", Juce::nothing, false },
        GuardCase { "UnterminatedInstruction", "<r><?p?", Juce::nothing, false },
        GuardCase { "InstructionAtTheEnd", "<r><?p?>", Juce::nothing, false },
        // Entities. An undeclared one reads as its own name, elements included.
        GuardCase { "UndeclaredEntityHoldingTheHang", "<r>&<b><?p?>x</b>;</r>", hangs, true },
        GuardCase { "UndeclaredEntityHoldingElements", "<r>&<b><?p?></b>;</r>", returns, false },
        GuardCase { "UnterminatedEntity", "<r>&<?p?>x</r>", Juce::nothing, false },
        GuardCase { "DeclaredEntityHoldingTheHang", "<!DOCTYPE r [<!ENTITY e \"<b><?p?>x</b>\">]><r>&e;</r>", hangs, true },
        GuardCase { "DeclaredEntityWhoseExpansionLoops", "<!DOCTYPE r [<!ENTITY e \"ab;&c\">]><r a=\"&e;\"/>", hangs, true },
        // JUCE finds declarations in any letter case.
        GuardCase { "LowerCaseDeclarationWhoseExpansionLoops",
                    "<!DOCTYPE r [<!entity e \"ab;&c\">]><r a=\"&e;\"/>",
                    hangs,
                    true },
        GuardCase { "MixedCaseDeclarationWhoseExpansionLoops", "<!DOCTYPE r [<!EnTiTy e \"ab;&c\">]><r>&e;</r>", hangs, true },
        GuardCase { "LowerCaseDeclarationHarmless", "<!DOCTYPE r [<!entity e \"x\">]><r>&e;</r>", returns, true },
        // The five predefined entities stay readable beside declarations, in text
        // and in attributes, in any letter case.
        GuardCase { "DeclaredEntitiesBesideAmp", "<!DOCTYPE r [<!ENTITY e \"x\">]><r a=\"&amp;\">&amp;</r>", returns, false },
        GuardCase { "DeclaredEntitiesBesideLt", "<!DOCTYPE r [<!ENTITY e \"x\">]><r a=\"&lt;\">&lt;</r>", returns, false },
        GuardCase { "DeclaredEntitiesBesideGt", "<!DOCTYPE r [<!ENTITY e \"x\">]><r a=\"&gt;\">&gt;</r>", returns, false },
        GuardCase { "DeclaredEntitiesBesideQuot", "<!DOCTYPE r [<!ENTITY e \"x\">]><r a=\"&quot;\">&quot;</r>", returns, false },
        GuardCase { "DeclaredEntitiesBesideApos", "<!DOCTYPE r [<!ENTITY e \"x\">]><r a=\"&apos;\">&apos;</r>", returns, false },
        GuardCase { "DeclaredEntitiesBesideUpperCaseApos",
                    "<!DOCTYPE r [<!ENTITY e \"x\">]><r a=\"&APOS;\">&Apos;</r>",
                    returns,
                    false },
        GuardCase { "DeclaredEntityHarmless", "<!DOCTYPE r [<!ENTITY e \"<b><?p?></b>\">]><r>&e;</r>", returns, true },
        GuardCase { "DeclaredEntitiesUnused", "<!DOCTYPE r [<!ENTITY e \"x\">]><r a=\"&amp;&#65;\">&lt;</r>", returns, false },
        GuardCase { "DoctypeWithoutEntities", "<!DOCTYPE r [<!ELEMENT r ANY>]><r>&u;</r>", returns, false },
        GuardCase { "CharacterReferenceCutOff", "<r a='&#x", Juce::nothing, true }),
    [] (const auto& info) { return std::string (info.param.name); });

/** Documents built at random from the pieces that matter to the parser. */
TEST (XmlDocumentGuardAgainstJuce, RefusesExactlyWhatJuceNeverReturnsFromInRandomDocuments)
{
    const char* pieces[] = { "<a>",
                             "</a>",
                             "<b x='1'>",
                             "</b>",
                             "<c/>",
                             "<?p?>",
                             "<?q",
                             "?>",
                             "x",
                             " ",
                             "\r\n",
                             "<!--c-->",
                             "<!--",
                             "-->",
                             "<![CDATA[t]]>",
                             "&amp;",
                             "&#x41;",
                             "&<d/>;",
                             "&<e><?p?>y</e>;",
                             "&",
                             ";",
                             "'",
                             "\"",
                             "=",
                             ">",
                             "<" };
    juce::Random random (7);
    int hanging = 0;

    for (int round = 0; round < 100; ++round)
    {
        juce::String text ("<r>");
        const auto count = 1 + random.nextInt (12);
        for (int i = 0; i < count; ++i)
            text << pieces[random.nextInt ((int) std::size (pieces))];
        text << "</r>";

        const auto juce = parsedByJuce (text);
        hanging += juce == Juce::hangs ? 1 : 0;
        EXPECT_EQ (vh::presets::xmlDocumentCanRead (text, vh::presets::maxXmlDepth), juce != Juce::hangs) << text;
    }

    EXPECT_GT (hanging, 5); // the pieces do reach the case that hangs
}
} // namespace
