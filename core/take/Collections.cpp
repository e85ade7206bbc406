/*
 * Implements the copy, comparison and cloning hooks of the take and export-context collections.
 * Both classes work alike: each casts the other object to its own class, then copies or compares
 * the element vectors, and makes empty instances for cloning.
 */
#include "take/Collections.h"

#include <utility>

namespace zu::dlvo::take
{

TakeCollection::TakeCollection(const std::vector<Take>& elements) : ValueCollection(elements) {}

TakeCollection::TakeCollection(std::vector<Take>&& elements) : ValueCollection(std::move(elements)) {}

bool TakeCollection::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // A null pointer or an object of another class casts to null and gives false, leaving the
    // elements unchanged.
    const auto* source = dynamic_cast<const TakeCollection*>(other);
    if (source == nullptr)
    {
        return false;
    }
    // Each element is copied by value; the other collection keeps its own.
    elements_ = source->elements_;
    return true;
}

bool TakeCollection::Equals(const utility::IObject* other) const
{
    // Identity comes first, so a collection equals itself even if one of its elements would not
    // compare equal to itself.
    if (other == this)
    {
        return true;
    }
    const auto* source = dynamic_cast<const TakeCollection*>(other);
    return source != nullptr && *this == *source;
}

utility::IObject* TakeCollection::NewInstance() const
{
    // An empty collection; the caller owns the returned object.
    return new TakeCollection();
}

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
    const auto* source = dynamic_cast<const ContextCollection*>(other);
    if (source == nullptr)
    {
        return false;
    }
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
    return source != nullptr && *this == *source;
}

utility::IObject* ContextCollection::NewInstance() const
{
    return new ContextCollection();
}

} // namespace zu::dlvo::take
