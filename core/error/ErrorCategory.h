#pragma once

#include <cstdint>
#include <string_view>

namespace zu::error
{

// Identity of a category, computed from its name at compile time: each byte
// XOR (position mod 256), shifted left by 8 x (position mod 4), XORed
// together. Not the type-identity rule of the containers.
constexpr uint32_t MakeCategoryId(std::string_view name)
{
    uint32_t id = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const uint32_t byte = static_cast<unsigned char>(name[i]) ^ static_cast<uint32_t>(i % 256);
        id ^= byte << (8 * (i % 4));
    }
    return id;
}

// The family an error code belongs to. Categories are static objects;
// records point at them but compare them by value, never by address.
struct ErrorCategory
{
    uint32_t id;
    std::string_view name;
    int32_t reserved;

    friend constexpr bool operator==(const ErrorCategory& left, const ErrorCategory& right)
    {
        return left.id == right.id && left.name == right.name && left.reserved == right.reserved;
    }
};

// A category whose id follows from its name.
constexpr ErrorCategory MakeNamedCategory(std::string_view name)
{
    return ErrorCategory{MakeCategoryId(name), name, 0};
}

} // namespace zu::error
