#include "ManPage.h"

#include "HelpDocument.h"

#include <algorithm>
#include <cctype>

namespace render
{

namespace
{
// Text for roff: backslashes and hyphens escaped (a plain '-' may print as a
// typographic hyphen, which a shell does not take for an option's), and a
// line that starts with a control character made plain text.
std::string escaped (std::string_view text)
{
    std::string result;
    bool lineStart = true;
    for (const auto c : text)
    {
        if (lineStart && (c == '.' || c == '\''))
            result += "\\&";
        if (c == '\\')
            result += "\\e";
        else if (c == '-')
            result += "\\-";
        else
            result += c;
        lineStart = c == '\n';
    }
    return result;
}

// Paragraphs, separated by a blank line in the documentation, by .PP here.
std::string paragraphs (std::string_view text)
{
    std::string result;
    for (std::size_t start = 0; start <= text.size();)
    {
        const auto end = std::min (text.find ("\n\n", start), text.size());
        if (! result.empty())
            result += ".PP\n";
        result += escaped (text.substr (start, end - start)) + "\n";
        start = end + 2;
    }
    return result;
}

std::string upperCase (std::string_view text)
{
    std::string result (text);
    std::transform (result.begin(), result.end(), result.begin(),
                    [] (unsigned char c) { return static_cast<char> (std::toupper (c)); });
    return result;
}

std::string sectionOf (const HelpSection& section)
{
    std::string roff = ".SH \"" + upperCase (section.title) + "\"\n";
    if (! section.lead.empty())
        roff += paragraphs (section.lead);

    for (const auto& entry : section.entries)
        roff += ".TP\n\\fB" + escaped (entry.term) + "\\fR\n" + escaped (entry.text) + "\n";

    if (! section.commands.empty())
    {
        roff += ".PP\n.nf\n";
        for (const auto& command : section.commands)
            roff += escaped (command) + "\n";
        roff += ".fi\n";
    }

    if (! section.closing.empty())
        roff += ".PP\n" + paragraphs (section.closing);
    return roff;
}
} // namespace

std::string manPage (std::string_view version)
{
    const auto& document = helpDocument();
    const auto name = escaped (document.name);

    // Left-aligned and without hyphenation, so that no option is ever split.
    std::string roff = ".TH \"" + upperCase (name) + "\" 1 \"\" \"Tessalumen " + escaped (version) +
                       "\" \"User Commands\"\n.nh\n.ad l\n";
    roff += ".SH NAME\n" + name + " \\- " + escaped (document.summary) + "\n";

    roff += ".SH SYNOPSIS\n.nf\n";
    for (const auto& usage : document.usages)
        roff += "\\fB" + name + "\\fR " + escaped (usage) + "\n";
    roff += ".fi\n";

    roff += ".SH DESCRIPTION\n" + paragraphs (document.description);
    for (const auto& each : document.sections)
        roff += sectionOf (each);
    return roff;
}

} // namespace render
