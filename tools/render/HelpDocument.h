#pragma once

#include <string_view>
#include <vector>

namespace render
{

// The tool's documentation, written once: --help lays it out as text and the
// man page as roff. Texts are broken into lines where --help breaks them;
// the man page lets roff fill them again. A blank line starts a paragraph.

// A term and what it means: an option with its value, or an exit status.
struct HelpEntry
{
    std::string_view term;
    std::string_view text;
};

struct HelpSection
{
    std::string_view title;                 // "Options"; the man page's section, in capitals
    std::string_view lead;                  // a paragraph before the entries, or nothing
    std::vector<HelpEntry> entries;         // a list of terms
    int termWidth = 0;                      // the column at which --help starts the entries' texts
    std::vector<std::string_view> commands; // example command lines, shown as they are
    std::string_view closing;               // a paragraph after them, or nothing
};

struct HelpDocument
{
    std::string_view name;                // of the program
    std::string_view summary;             // what it does, in one line
    std::vector<std::string_view> usages; // the ways to call it, without the name
    std::string_view description;
    std::vector<HelpSection> sections;
};

const HelpDocument& helpDocument();

} // namespace render
