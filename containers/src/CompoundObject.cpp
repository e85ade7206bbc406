/*
 * Keeps named typeless values in a name-ordered map and reaches into nested levels through
 * '/'-separated paths. Each member owns one sharer of its value's payload; a nested level is a
 * member whose payload holds one of this library's compound objects, as NestedLevelOf recognises.
 * Set walks the path with StepInto and may create or replace levels, while Has, Get and Remove
 * walk with FindHolder, which never creates anything. CopyFrom and Merge deep-copy the source's
 * members through CopyMembers before changing this object.
 */
#include "CompoundObject.h"

#include <algorithm>
#include <utility>

#include "NestedLevel.h"
#include "zu/utility/Clone.h"

namespace zu::containers
{

const utility::TypeInfo& CompoundObject::GetTypeInfo() const
{
    return utility::TypeInfoOf<ICompoundObject>();
}

bool CompoundObject::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    const auto* source = dynamic_cast<const CompoundObject*>(other);
    if (source == nullptr)
    {
        return false;
    }
    // Copy before dropping: `other` may live inside one of this object's own members.
    Members copies = CopyMembers(source->members_);
    // After the swap the old members sit in `copies` and are released when it goes out of scope;
    // an exception while copying leaves this object unchanged.
    members_.swap(copies);
    return true;
}

bool CompoundObject::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* that = dynamic_cast<const CompoundObject*>(other);
    if (that == nullptr || that->members_.size() != members_.size())
    {
        return false;
    }
    // Both maps are ordered by the same comparison, so pairing members in order compares like
    // names: {a:1, b:2} equals {b:2, a:1}.
    return std::equal(members_.begin(), members_.end(), that->members_.begin(),
                      [](const auto& mine, const auto& theirs)
                      { return mine.first == theirs.first && mine.second->Equals(theirs.second.get()); });
}

utility::IObject* CompoundObject::NewInstance() const
{
    return new CompoundObject();
}

bool CompoundObject::IsEmpty() const
{
    return members_.empty();
}

std::uint32_t CompoundObject::GetCount() const
{
    return static_cast<std::uint32_t>(members_.size());
}

std::uint32_t CompoundObject::GetTotalCount() const
{
    std::uint32_t total = GetCount();
    for (const auto& [name, value] : members_)
    {
        if (const CompoundObject* nested = NestedLevelOf(*value))
        {
            // A nested level counts once as a member here and again for its contents: {a:1,
            // b:{c:2, d:3}} gives 2 + 2 = 4.
            total += nested->GetTotalCount();
        }
    }
    return total;
}

void CompoundObject::Clear()
{
    members_.clear();
}

std::uint64_t CompoundObject::Merge(const ICompoundObject* other, bool overwrite)
{
    const auto* source = dynamic_cast<const CompoundObject*>(other);
    if (source == nullptr || source == this)
    {
        return 0;
    }
    // Copy before storing: `other` may live inside a member that the merge replaces.
    Members copies = CopyMembers(source->members_);
    std::uint64_t stored = 0;
    // Only this level is merged: a same-named nested level is replaced or kept whole. With this
    // {a:1} and source {a:2, b:3}, overwrite gives a=2, b=3 and answers 2, otherwise a=1, b=3 and
    // 1; refused copies are neither stored nor counted.
    for (auto& [name, copy] : copies)
    {
        if (overwrite)
        {
            members_.insert_or_assign(name, std::move(copy));
            ++stored;
        }
        else if (members_.try_emplace(name, std::move(copy)).second)
        {
            ++stored;
        }
    }
    return stored;
}

bool CompoundObject::Set(const char* path, const ISharedTypelessObject* value, bool overwrite)
{
    if (path == nullptr || value == nullptr)
    {
        return false;
    }
    CompoundObject* level = this;
    std::string_view rest = path;
    for (auto slash = rest.find('/'); slash != std::string_view::npos; slash = rest.find('/'))
    {
        // Set("a/b/c", v, false) on an empty object creates levels a and a/b and stores c in a/b.
        // Levels made before a step stops the walk stay, so "a//b" leaves a new empty level a and
        // answers false.
        level = level->StepInto(rest.substr(0, slash), overwrite);
        if (level == nullptr)
        {
            return false;
        }
        rest.remove_prefix(slash + 1);
    }
    // The member shares the caller's payload rather than copying it, so an AssignValue through
    // either one is seen by the other.
    utility::OwnedPtr<ISharedTypelessObject> sharer(value->Share());
    if (overwrite)
    {
        level->members_.insert_or_assign(std::string(rest), std::move(sharer));
        return true;
    }
    // An existing member is kept; the unused sharer is released on leaving.
    return level->members_.try_emplace(std::string(rest), std::move(sharer)).second;
}

bool CompoundObject::Has(const char* path, const utility::TypeInfo* type) const
{
    return FindMember(path, type) != nullptr;
}

ISharedTypelessObject* CompoundObject::Get(const char* path, const utility::TypeInfo* type)
{
    return std::as_const(*this).Get(path, type);
}

ISharedTypelessObject* CompoundObject::Get(const char* path, const utility::TypeInfo* type) const
{
    const ISharedTypelessObject* member = FindMember(path, type);
    return member != nullptr ? member->Share() : nullptr;
}

bool CompoundObject::Remove(const char* path)
{
    if (path == nullptr)
    {
        return false;
    }
    const Holder holder = FindHolder(path);
    // Every level reached from a non-const object is itself modifiable.
    auto& members = const_cast<CompoundObject*>(holder.level)->members_;
    const auto member = members.find(holder.name);
    if (member == members.end())
    {
        return false;
    }
    // Erasing drops only this member's sharer: a payload still held by other sharers lives on, and
    // a nested level leaves with its whole subtree.
    members.erase(member);
    return true;
}

void CompoundObject::GetNames(const char** names, std::uint32_t max) const
{
    if (names == nullptr)
    {
        return;
    }
    std::uint32_t written = 0;
    // Only this level's names, borrowed from the map keys and valid while their members stay;
    // slots past GetCount up to max are left untouched.
    for (auto member = members_.begin(); member != members_.end() && written < max; ++member, ++written)
    {
        names[written] = member->first.c_str();
    }
}

CompoundObject::Holder CompoundObject::FindHolder(std::string_view path) const
{
    // Lookups descend only through existing nested levels; elsewhere the rest of the path, '/' included,
    // is the member name, which no member has.
    const CompoundObject* level = this;
    for (;;)
    {
        const auto slash = path.find('/');
        // An empty path, or one starting with '/', is taken whole as the name: "/a" is looked up
        // as the name "/a" here. The name views the caller's path.
        if (slash == std::string_view::npos || slash == 0)
        {
            return {level, path};
        }
        const auto member = level->members_.find(path.substr(0, slash));
        const CompoundObject* nested =
            member != level->members_.end() ? NestedLevelOf(*member->second) : nullptr;
        if (nested == nullptr)
        {
            return {level, path};
        }
        level = nested;
        path.remove_prefix(slash + 1);
    }
}

const ISharedTypelessObject* CompoundObject::FindMember(const char* path, const utility::TypeInfo* type) const
{
    if (path == nullptr)
    {
        return nullptr;
    }
    const Holder holder = FindHolder(path);
    const auto member = holder.level->members_.find(holder.name);
    if (member == holder.level->members_.end())
    {
        return nullptr;
    }
    // Types are compared by id, so another library's record of the same type name matches.
    if (type != nullptr && member->second->GetValueTypeInfo().id != type->id)
    {
        return nullptr;
    }
    return member->second.get();
}

CompoundObject* CompoundObject::StepInto(std::string_view component, bool overwrite)
{
    if (component.empty())
    {
        return nullptr;
    }
    const auto member = members_.find(component);
    if (member == members_.end())
    {
        return AddNestedLevel(component);
    }
    if (CompoundObject* nested = NestedLevelOf(*member->second))
    {
        return nested;
    }
    if (!overwrite)
    {
        return nullptr;
    }
    // The nested pointer is taken before the move, since `level` is empty afterwards; the
    // assignment releases this object's sharer of the replaced value.
    utility::OwnedPtr<ISharedTypelessObject> level = MakeNestedLevel();
    CompoundObject* nested = NestedLevelOf(*level);
    member->second = std::move(level);
    return nested;
}

CompoundObject* CompoundObject::AddNestedLevel(std::string_view name)
{
    utility::OwnedPtr<ISharedTypelessObject> level = MakeNestedLevel();
    CompoundObject* nested = NestedLevelOf(*level);
    // StepInto calls this only after find failed, so the emplace always inserts and `nested` names
    // the stored level.
    members_.emplace(std::string(name), std::move(level));
    return nested;
}

CompoundObject::Members CompoundObject::CopyMembers(const Members& other)
{
    Members copies;
    for (const auto& [name, value] : other)
    {
        // A refused copy is skipped: a member never exists without a value.
        utility::OwnedPtr<ISharedTypelessObject> copy(utility::CloneAs<ISharedTypelessObject>(value.get()));
        if (copy)
        {
            // The source map is already in this order, so hinting at the end makes each insertion
            // amortised constant.
            copies.emplace_hint(copies.end(), name, std::move(copy));
        }
    }
    return copies;
}

} // namespace zu::containers
