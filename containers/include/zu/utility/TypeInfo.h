#pragma once

#include <cstdint>
#include <string_view>

namespace zu::utility
{

// Identity of a type: its name and the id computed from that name. Types are compared by id only, so a
// record made in one library identifies the same type as another library's record of the same name.
struct TypeInfo
{
    const char* name;
    std::uint32_t id;
};

// The id of a type name: the bytes XORed into the four bytes of the id in turn, each followed by its
// 1-based position XORed into the next byte. Evaluated by the compiler only.
constexpr std::uint32_t TypeNameId(std::string_view name) noexcept
{
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        id ^= static_cast<std::uint32_t>(static_cast<unsigned char>(name[i])) << (8 * (i % 4));
    }
    for (std::uint32_t n = 1; n <= name.size(); ++n)
    {
        id ^= n << (8 * (n % 4));
    }
    return id;
}

// The name of a type, written out as text (never taken from typeid). Every header that gives a type an
// identity specialises this trait with `static constexpr const char* name`, for instance through
// ZU_DEFINE_TYPE_NAME. A type without a name has no record: TypeInfoOf<T> does not compile for it.
template <typename T>
struct TypeName;

// The record of T: one function-local static per type in each library. Libraries are built with hidden
// visibility, which keeps this template's instances, and with them the records, private to each library.
template <typename T>
const TypeInfo& TypeInfoOf() noexcept
{
    static constexpr TypeInfo record{TypeName<T>::name, TypeNameId(TypeName<T>::name)};
    return record;
}

} // namespace zu::utility

// Gives a type its identity name. Use at global namespace scope.
#define ZU_DEFINE_TYPE_NAME(Type, Text)                                                                      \
    template <>                                                                                              \
    struct zu::utility::TypeName<Type>                                                                       \
    {                                                                                                        \
        static constexpr const char* name = Text;                                                            \
    }

ZU_DEFINE_TYPE_NAME(void, "void");
