#pragma once

namespace render
{

// What --help prints.
const char* helpText();

} // namespace render
