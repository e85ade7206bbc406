/*
 * Copies, compares and clones export-context collections, accepting only another ContextCollection
 * as the other object.
 */
#include "take/ContextCollection.h"

#include <utility>

namespace zu::dlvo::take
{

ContextCollection::ContextCollection(const std::vector<Context>& elements) : ValueCollection(elements) {}

ContextCollection::ContextCollection(std::vector<Context>&& elements) : ValueCollection(std::move(elements))
{
}

bool ContextCollection::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // Null or another class gives false and leaves the elements as they were.
    const auto* source = dynamic_cast<const ContextCollection*>(other);
    if (source == nullptr)
    {
        return false;
    }
    // Replaces the whole vector with copies of the source's contexts.
    elements_ = source->elements_;
    return true;
}

bool ContextCollection::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* source = dynamic_cast<const ContextCollection*>(other);
    // Equal means the same count and each context equal to the one at its position.
    return source != nullptr && *this == *source;
}

utility::IObject* ContextCollection::NewInstance() const
{
    return new ContextCollection();
}

} // namespace zu::dlvo::take
