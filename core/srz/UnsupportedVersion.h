#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace zu::srz::except
{

// Thrown by an archive loader that meets a stored class version newer than
// the code understands.
class UnsupportedVersion : public std::exception
{
public:
    // "Version <version> of <typeName> is unsupported".
    UnsupportedVersion(const std::string& typeName, uint64_t version);

    const char* what() const noexcept override { return message.c_str(); }

    std::string message;
};

} // namespace zu::srz::except
