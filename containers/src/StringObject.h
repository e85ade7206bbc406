/*
 * Declares the text value: every instance reports the IStringObject type record, and its text
 * lives in one std::string member.
 */
#pragma once

#include <string>

#include "zu/containers/IStringObject.h"
#include "zu/utility/SharedImplementation.h"

namespace zu::containers
{

class StringObject final : public utility::SharedImplementation<IStringObject>
{
public:
    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    std::uint64_t Size() const override;
    void Set(const char* text) override;
    const char* CStr() const override;

private:
    // Set copies the text up to its first zero byte, so an embedded zero is never stored.
    std::string text_;
};

} // namespace zu::containers
