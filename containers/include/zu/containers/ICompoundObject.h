#pragma once

#include <cstdint>

#include "zu/containers/ISharedTypelessObject.h"
#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::containers
{

// Named values in byte-wise ascending name order. A member whose value holds a compound object is a
// nested level, reached by '/'-separated paths ('a/b/c'). A null path makes Has, Set and Remove answer
// false and Get null.
class ZU_INTERFACE ICompoundObject : public utility::IObject
{
public:
    virtual bool IsEmpty() const = 0;
    // Number of direct members.
    virtual std::uint32_t GetCount() const = 0;
    // Number of members at all levels.
    virtual std::uint32_t GetTotalCount() const = 0;
    virtual void Clear() = 0;
    // Stores deep copies of `other`'s direct members; overwrite decides whether existing names are
    // replaced. Returns the number of members stored (0 for null, itself or another class).
    virtual std::uint64_t Merge(const ICompoundObject* other, bool overwrite) = 0;
    // Stores a new sharer of `value` at `path`, creating missing levels; the caller keeps `value`.
    virtual bool Set(const char* path, const ISharedTypelessObject* value, bool overwrite) = 0;
    // Is there a member at `path` (of value type `type`'s id, when `type` is given).
    virtual bool Has(const char* path, const utility::TypeInfo* type = nullptr) const = 0;
    // A new sharer of the member's value, owned by the caller, or null where Has answers false. Both
    // overloads behave alike.
    virtual ISharedTypelessObject* Get(const char* path, const utility::TypeInfo* type = nullptr) = 0;
    virtual ISharedTypelessObject* Get(const char* path, const utility::TypeInfo* type = nullptr) const = 0;
    virtual bool Remove(const char* path) = 0;
    // Writes the first min(GetCount(), max) direct member names, in order, into `names`; borrowed until
    // the object changes.
    virtual void GetNames(const char** names, std::uint32_t max) const = 0;

protected:
    ICompoundObject() = default;
    ICompoundObject(const ICompoundObject&) = default;
    ICompoundObject& operator=(const ICompoundObject&) = default;
    ~ICompoundObject() = default;
};

} // namespace zu::containers

ZU_DEFINE_TYPE_NAME(zu::containers::ICompoundObject, "zu::containers::ICompoundObject");
