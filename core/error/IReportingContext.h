#pragma once

#include "zu/utility/OwnedPtr.h"

#include <string_view>

namespace zu::containers
{
class ICompoundObject;
}

namespace zu::error
{

// Where a failure happened: a description and a compound object of named
// values (take id, track name and the like).
class IReportingContext
{
public:
    virtual ~IReportingContext() = default;
    // Null only in a context that was moved from.
    virtual const utility::OwnedPtr<containers::ICompoundObject>& GetData() const = 0;
    virtual std::string_view GetDescription() const = 0;
};

} // namespace zu::error
