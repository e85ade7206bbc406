#pragma once

#include <cstddef>

#include "zu/containers/IUniqueTypelessObject.h"
#include "zu/utility/SharedImplementation.h"

namespace zu::containers
{

// A unique typeless value of N raw bytes kept inline. The bytes are an 8-byte aligned std::byte array, so
// that callers may place any trivial value of up to N bytes (double, int64_t, ...) there.
template <std::size_t N>
class UniqueTypelessTrivialObject final : public utility::SharedImplementation<IUniqueTypelessObject>
{
public:
    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    const utility::TypeInfo& GetValueTypeInfo() const override;
    void Reset() override;
    void* GetData() override;
    const void* GetData() const override;
    void SetData(utility::ISharedInterface* object) override;
    void SetValueTypeInfo(const utility::TypeInfo& type) override;

private:
    const utility::TypeInfo* valueType_ = &utility::TypeInfoOf<void>();
    alignas(8) std::byte bytes_[N]{};
};

} // namespace zu::containers
