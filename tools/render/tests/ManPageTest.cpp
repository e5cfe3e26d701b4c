#include "ToolTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <sstream>

using namespace tooltest;

namespace
{
// Runs of spaces and line breaks as one space: man fills and indents the text its own way.
std::string squeezed (const std::string& text)
{
    std::string result;
    for (const auto c : text)
    {
        const auto space = c == ' ' || c == '\n' || c == '\t';
        if (! space)
            result += c;
        else if (! result.empty() && result.back() != ' ')
            result += ' ';
    }
    return result;
}

// Whether the text has the option as a word of its own: "--tail" is not in "--tail-x".
bool mentions (const std::string& text, const std::string& option)
{
    const auto isOptionCharacter = [] (char c)
    { return std::isalnum (static_cast<unsigned char> (c)) || c == '-'; };
    for (auto at = text.find (option); at != std::string::npos; at = text.find (option, at + 1))
    {
        const auto end = at + option.size();
        if ((at == 0 || ! isOptionCharacter (text[at - 1])) &&
            (end == text.size() || ! isOptionCharacter (text[end])))
            return true;
    }
    return false;
}
} // namespace

// The man page that the build makes from the documentation renders through
// man(1) without a warning, has the sections of a man page, and carries every
// option that --help names and every example it gives.
TEST (RenderManPage, RendersWithEveryOptionAndExampleOfTheHelp)
{
    const auto man = runProgram ("man", {"--warnings", "-l", TESSALUMEN_RENDER_MAN_PAGE});
    ASSERT_EQ (man.exitStatus, 0) << man.standardError;
    EXPECT_EQ (man.standardError, "");
    for (const std::string heading :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "SETTINGS", "OPTIONS", "EXAMPLES", "EXIT STATUS"})
        EXPECT_NE (man.standardOutput.find ("\n" + heading + "\n"), std::string::npos) << heading;
    const auto page = squeezed (man.standardOutput);

    const auto help = runRender ({"--help"});
    ASSERT_EQ (help.exitStatus, 0);

    const std::regex optionPattern (R"((^|[\s(,"])(--?[a-z][a-z0-9-]*))");
    std::set<std::string> options;
    for (auto match =
             std::sregex_iterator (help.standardOutput.begin(), help.standardOutput.end(), optionPattern);
         match != std::sregex_iterator(); ++match)
        options.insert ((*match)[2]);
    ASSERT_GE (options.size(), 16u); // the settings, the options and their short forms
    for (const auto& option : options)
        EXPECT_TRUE (mentions (page, option)) << option;

    std::istringstream lines (help.standardOutput);
    int examples = 0;
    for (std::string line; std::getline (lines, line);)
    {
        if (line.rfind ("  tessalumen-render ", 0) != 0)
            continue;
        ++examples;
        EXPECT_NE (page.find (squeezed (line.substr (2))), std::string::npos) << line;
    }
    EXPECT_GE (examples, 5);
}
