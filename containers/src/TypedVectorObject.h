/*
 * Declares the numeric vector template, which keeps its elements in a std::vector along with the
 * allocator function that NewInstance calls.
 */
#pragma once

#include <vector>

#include "zu/containers/ITypedVectorObject.h"
#include "zu/utility/SharedImplementation.h"

namespace zu::containers
{

// A vector of numbers. It remembers the export that made it, and NewInstance goes through that export.
template <typename T>
class TypedVectorObject final : public utility::SharedImplementation<ITypedVectorObject<T>>
{
public:
    using Allocator = ITypedVectorObject<T>* (*)();

    // The allocator is stored as given; NewInstance calls it, so it must not be null.
    explicit TypedVectorObject(Allocator allocator) : allocator_(allocator) {}

    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    std::uint64_t Size() const override;
    void Clear() override;
    bool Erase(std::int32_t index) override;
    T& At(std::int32_t index) override;
    T Get(std::int32_t index) const override;
    void PushBack(const T& value) override;
    void PushBack(T&& value) override;
    T* Data() override;
    const T* Data() const override;

private:
    // True only for 0 up to size minus one.
    bool IsValid(std::int32_t index) const;

    std::vector<T> elements_;
    // Neither CopyFrom nor Equals touches this, so each vector keeps the allocator it was made
    // with.
    Allocator allocator_;
};

} // namespace zu::containers
