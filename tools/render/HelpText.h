#pragma once

#include <string>

namespace render
{

// What --help prints: the documentation laid out for an 80-column terminal.
std::string helpText();

} // namespace render
