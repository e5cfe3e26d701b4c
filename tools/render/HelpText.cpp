/*
 * Lays the shared documentation out as plain text: the name and summary, one usage line per way of
 * calling the tool, the description, then each section's title, lead, two-column entries, example
 * commands and closing.
 */
#include "HelpText.h"

#include "HelpDocument.h"

namespace render
{

namespace
{
// The text with every line after the first indented to the column.
std::string hanging (std::string_view text, std::size_t column)
{
    std::string result;
    for (const auto c : text)
    {
        result += c;
        if (c == '\n')
            result.append (column, ' ');
    }
    return result;
}

void appendSection (std::string& text, const HelpSection& section)
{
    text += "\n";
    text += section.title;
    text += ":\n";
    if (! section.lead.empty())
    {
        text += section.lead;
        text += "\n";
    }

    // Terms get two spaces of indent, so the text column is 2 + termWidth, which is 21 for
    // Options. There, '  --bits 16|24|32f' (18 characters) is padded with 3 blanks, while a term
    // of 21 characters or more would take a line of its own and its text would start below.
    const auto column = static_cast<std::size_t> (2 + section.termWidth);
    for (const auto& entry : section.entries)
    {
        std::string term = "  ";
        term += entry.term;
        if (term.size() >= column) // too long to share its line with the text
            term = term + "\n" + std::string (column, ' ');
        else
            term.resize (column, ' ');
        text += term + hanging (entry.text, column) + "\n";
    }

    for (const auto& command : section.commands)
    {
        text += "  ";
        text += command;
        text += "\n";
    }

    if (! section.closing.empty())
    {
        text += section.closing;
        text += "\n";
    }
}
} // namespace

std::string helpText()
{
    const auto& document = helpDocument();
    std::string text (document.name);
    text += ": ";
    text += document.summary;
    text += ".\n\n";

    const std::string usage = "usage: ";
    for (std::size_t i = 0; i < document.usages.size(); ++i)
    {
        // Only the first usage line carries 'usage: '; the others get seven blanks instead, so the
        // program names line up.
        text += i == 0 ? usage : std::string (usage.size(), ' ');
        text += document.name;
        text += " ";
        text += document.usages[i];
        text += "\n";
    }

    text += "\n";
    text += document.description;
    text += "\n";

    for (const auto& section : document.sections)
        appendSection (text, section);
    return text;
}

} // namespace render
