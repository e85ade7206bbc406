/*
 * Makes new empty or cloned compound metadata objects under shared owners, turning a null result
 * into std::bad_alloc.
 */
#include "take/MetadataObjects.h"

#include "zu/containers/Allocators.h"
#include "zu/utility/Clone.h"
#include "zu/utility/OwnedPtr.h"

#include <new>

namespace zu::dlvo::take
{

namespace
{

std::shared_ptr<containers::ICompoundObject> OwnOrThrow(containers::ICompoundObject* object)
{
    if (object == nullptr)
    {
        throw std::bad_alloc();
    }
    // The owner releases the object with utility::Releaser, not delete, when its last copy goes.
    return std::shared_ptr<containers::ICompoundObject>(object, utility::Releaser());
}

} // namespace

std::shared_ptr<containers::ICompoundObject> MakeEmptyMetadata()
{
    return OwnOrThrow(ZuCompoundObjectAllocator());
}

std::shared_ptr<containers::ICompoundObject> CloneMetadata(const containers::ICompoundObject& source)
{
    // The source is only read; the result has its own owner.
    return OwnOrThrow(utility::CloneAs<containers::ICompoundObject>(&source));
}

} // namespace zu::dlvo::take
