#pragma once

#include <memory>

#include "zu/containers/ISharedTypelessObject.h"
#include "zu/utility/SharedImplementation.h"

namespace zu::containers
{

// A shared typeless value. The payload's use count lives in a shared control block and changes
// atomically; the last holder releases the payload through Release.
class SharedTypelessObject final : public utility::SharedImplementation<ISharedTypelessObject>
{
public:
    SharedTypelessObject() = default;
    explicit SharedTypelessObject(std::shared_ptr<IUniqueTypelessObject> payload)
        : payload_(std::move(payload))
    {
    }

    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    bool AssignValue(const ISharedTypelessObject* other) override;
    IUniqueTypelessObject* GetPayload() override;
    const IUniqueTypelessObject* GetPayload() const override;
    void SetPayload(IUniqueTypelessObject* payload) override;
    ISharedTypelessObject* Share() const override;

private:
    // Makes a deep copy of `source` this object's payload; false, with nothing changed, when the copy is
    // refused.
    bool TakeCopyOf(const IUniqueTypelessObject* source);

    std::shared_ptr<IUniqueTypelessObject> payload_;
};

} // namespace zu::containers
