#pragma once

#include <string>
#include <string_view>

namespace render
{

// The documentation as a man page in roff (man(7) macros): the same text as
// --help, in the sections a man page has.
std::string manPage (std::string_view version);

} // namespace render
