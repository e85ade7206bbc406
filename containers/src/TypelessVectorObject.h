#pragma once

#include <vector>

#include "zu/containers/ITypelessVectorObject.h"
#include "zu/utility/SharedImplementation.h"

namespace zu::containers
{

// The list of values of any type. Elements are owned, never null, and released with the vector.
class TypelessVectorObject final : public utility::SharedImplementation<ITypelessVectorObject>
{
public:
    using Allocator = ITypelessVectorObject* (*)();

    explicit TypelessVectorObject(Allocator allocator) : allocator_(allocator) {}
    TypelessVectorObject(const TypelessVectorObject&) = delete;
    TypelessVectorObject& operator=(const TypelessVectorObject&) = delete;
    ~TypelessVectorObject() override;

    const utility::TypeInfo& GetTypeInfo() const override;
    // Shallow: afterwards both vectors' elements share their payloads.
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    std::uint64_t Size() const override;
    void Clear() override;
    bool Erase(std::int32_t index) override;
    ISharedTypelessObject* At(std::int32_t index) override;
    ISharedTypelessObject* At(std::int32_t index) const override;
    void PushBack(ISharedTypelessObject* value) override;
    ISharedTypelessObject* const* Data() const override;

private:
    bool IsValid(std::int32_t index) const;

    std::vector<ISharedTypelessObject*> elements_;
    Allocator allocator_;
};

} // namespace zu::containers
