/*
 * Declares the export-context collection on top of ValueCollection. It adds value constructors
 * from a vector of contexts, copy and move, the IObject copy, compare and clone hooks, and
 * element-wise equality.
 */
#pragma once

#include <vector>

#include "take/Context.h"
#include "take/ValueCollection.h"
#include "zu/take/IContextCollection.h"
#include "zu/utility/TypeInfo.h"

namespace zu::dlvo::take
{

// The ordered export contexts handed across the library boundary, held by value.
class ContextCollection : public ValueCollection<IContextCollection, IContext, Context>
{
public:
    ContextCollection() = default;
    // Copies the given contexts; the move overload takes over the vector instead.
    explicit ContextCollection(const std::vector<Context>& elements);
    explicit ContextCollection(std::vector<Context>&& elements);
    ContextCollection(const ContextCollection&) = default;
    ContextCollection(ContextCollection&&) = default;
    ContextCollection& operator=(const ContextCollection&) = default;
    ContextCollection& operator=(ContextCollection&&) = default;

    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    // Order matters: the same contexts in another order are unequal.
    friend bool operator==(const ContextCollection& left, const ContextCollection& right)
    {
        return left.SameElements(right);
    }
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::ContextCollection, "zu::dlvo::take::ContextCollection");
