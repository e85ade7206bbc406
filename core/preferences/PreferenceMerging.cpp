#include "preferences/PreferenceMerging.h"

#include "containers/CompoundReaders.h"
#include "preferences/DefaultPreferences.h"
#include "zu/utility/Clone.h"

#include <string>

namespace zu::dlvo
{
namespace
{
using containers::ISharedTypelessObject;
using utility::OwnedPtr;

void CopyValueOver(containers::ICompoundObject& target, const containers::ICompoundObject& source,
                   const std::string& name)
{
    const OwnedPtr<ISharedTypelessObject> given(source.Get(name.c_str(), nullptr));
    const OwnedPtr<ISharedTypelessObject> existing(target.Get(name.c_str(), nullptr));
    if (given == nullptr)
    {
        return;
    }
    containers::IUniqueTypelessObject* payload = existing != nullptr ? existing->GetPayload() : nullptr;
    if (payload != nullptr && payload->CopyFrom(given.get()))
    {
        return;
    }
    // A name the defaults lack, or a value of another kind: store a copy of its own.
    const OwnedPtr<ISharedTypelessObject> copy(utility::CloneAs<ISharedTypelessObject>(given.get()));
    target.Set(name.c_str(), copy != nullptr ? copy.get() : given.get(), true);
}
} // namespace

containers::ICompoundObject* MergeWithDefaults(const containers::ICompoundObject* prefs)
{
    OwnedPtr<containers::ICompoundObject> merged(
        utility::CloneAs<containers::ICompoundObject>(GetDefaultPreferences()));
    if (merged != nullptr && prefs != nullptr)
    {
        for (const std::string& name : containers::GetNames(*prefs))
        {
            CopyValueOver(*merged, *prefs, name);
        }
    }
    return merged.release();
}
} // namespace zu::dlvo
