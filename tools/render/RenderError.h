#pragma once

#include <stdexcept>
#include <string>

namespace render
{

// A failure that ends the run with a one-line message for the user. Usage
// errors (a mistyped command line) exit with 2 as shells expect, the rest with 1.
class RenderError : public std::runtime_error
{
public:
    enum class Kind
    {
        usage,
        failure
    };

    explicit RenderError (const std::string& message, Kind kind = Kind::failure)
        : std::runtime_error (message)
        , errorKind (kind)
    {
    }

    int exitStatus() const noexcept { return errorKind == Kind::usage ? 2 : 1; }

private:
    Kind errorKind;
};

inline RenderError usageError (const std::string& message)
{
    return RenderError (message, RenderError::Kind::usage);
}

} // namespace render
