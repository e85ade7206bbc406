#pragma once

#include <map>
#include <string>
#include <string_view>

#include "zu/containers/ICompoundObject.h"
#include "zu/utility/OwnedPtr.h"
#include "zu/utility/SharedImplementation.h"

namespace zu::containers
{

// Named values, ordered by the unsigned bytes of their names (std::string's comparison).
class CompoundObject final : public utility::SharedImplementation<ICompoundObject>
{
public:
    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    bool IsEmpty() const override;
    std::uint32_t GetCount() const override;
    std::uint32_t GetTotalCount() const override;
    void Clear() override;
    std::uint64_t Merge(const ICompoundObject* other, bool overwrite) override;
    bool Set(const char* path, const ISharedTypelessObject* value, bool overwrite) override;
    bool Has(const char* path, const utility::TypeInfo* type) const override;
    ISharedTypelessObject* Get(const char* path, const utility::TypeInfo* type) override;
    ISharedTypelessObject* Get(const char* path, const utility::TypeInfo* type) const override;
    bool Remove(const char* path) override;
    void GetNames(const char** names, std::uint32_t max) const override;

private:
    using Members = std::map<std::string, utility::OwnedPtr<ISharedTypelessObject>, std::less<>>;

    struct Holder
    {
        const CompoundObject* level;
        std::string_view name;
    };

    // The level and member name that a lookup path leads to.
    Holder FindHolder(std::string_view path) const;
    // The member of `path` whose value type matches `type` (any type when null), or null.
    const ISharedTypelessObject* FindMember(const char* path, const utility::TypeInfo* type) const;
    // The level a walk of Set continues in for `component`, creating or replacing the member as the walk
    // rules say; null when the walk must stop.
    CompoundObject* StepInto(std::string_view component, bool overwrite);
    CompoundObject* AddNestedLevel(std::string_view name);
    // Deep copies of `other`'s members, in name order; a member whose copy is refused is skipped.
    static Members CopyMembers(const Members& other);

    Members members_;
};

} // namespace zu::containers
