#pragma once

// The name an archived type goes by in version errors: "<class-key> <qualified name>", the same text
// on every platform (run-time type names differ between compilers). Specialise with
// ZU_DEFINE_ARCHIVED_TYPE_NAME next to the type's serialize function.
namespace zu::srz
{

template <class T>
struct ArchivedTypeName;

} // namespace zu::srz

#define ZU_DEFINE_ARCHIVED_TYPE_NAME(Type, Text)                                                             \
    template <>                                                                                              \
    struct zu::srz::ArchivedTypeName<Type>                                                                   \
    {                                                                                                        \
        static constexpr const char* value = Text;                                                           \
    }
