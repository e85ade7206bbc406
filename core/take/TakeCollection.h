/*
 * Declares an ordered take collection built on the shared value-collection base. Copy and move are
 * default, and the base's elements are copied or moved with it. It overrides the three
 * object-interface operations, and its equality operator defers to the base's element comparison.
 */
#pragma once

#include <vector>

#include "take/Take.h"
#include "take/ValueCollection.h"
#include "zu/take/ITakeCollection.h"
#include "zu/utility/TypeInfo.h"

namespace zu::dlvo::take
{

// The ordered takes handed across the library boundary, held by value.
class TakeCollection : public ValueCollection<ITakeCollection, ITake, Take>
{
public:
    TakeCollection() = default;
    explicit TakeCollection(const std::vector<Take>& elements);
    explicit TakeCollection(std::vector<Take>&& elements);
    TakeCollection(const TakeCollection&) = default;
    TakeCollection(TakeCollection&&) = default;
    TakeCollection& operator=(const TakeCollection&) = default;
    TakeCollection& operator=(TakeCollection&&) = default;

    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    friend bool operator==(const TakeCollection& left, const TakeCollection& right)
    {
        return left.SameElements(right);
    }
};

} // namespace zu::dlvo::take

// Registers the fully qualified name that this class's type info reports.
ZU_DEFINE_TYPE_NAME(zu::dlvo::take::TakeCollection, "zu::dlvo::take::TakeCollection");
