#pragma once

#include "zu/containers/IUniqueTypelessObject.h"
#include "zu/utility/SharedImplementation.h"

namespace zu::containers
{

// A unique typeless value that owns one object of the system (text, vector, list, compound object).
class UniqueTypelessNonTrivialObject final : public utility::SharedImplementation<IUniqueTypelessObject>
{
public:
    UniqueTypelessNonTrivialObject() = default;
    UniqueTypelessNonTrivialObject(const UniqueTypelessNonTrivialObject&) = delete;
    UniqueTypelessNonTrivialObject& operator=(const UniqueTypelessNonTrivialObject&) = delete;
    ~UniqueTypelessNonTrivialObject() override;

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

    // The held object with its own type, for the library's classes that look into values.
    utility::ISharedInterface* HeldObject() const { return held_; }

private:
    utility::ISharedInterface* held_ = nullptr;
    const utility::TypeInfo* valueType_ = &utility::TypeInfoOf<void>();
};

} // namespace zu::containers
