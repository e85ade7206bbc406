#pragma once

#include "error/IReportingContext.h"

#include "zu/containers/ICompoundObject.h"

#include <cstddef>
#include <string>

namespace zu::error
{

// A description and the named values that go with it. The compound object
// is owned and released through Release.
class ReportingContext : public IReportingContext
{
public:
    using CompoundPtr = utility::OwnedPtr<containers::ICompoundObject>;

    // An empty compound object.
    explicit ReportingContext(std::string description);
    ReportingContext(std::string description, std::nullptr_t);
    // Takes the compound over; a new empty one when it is null.
    ReportingContext(std::string description, CompoundPtr data);
    // A deep copy of the compound; a new empty one when it is null.
    ReportingContext(std::string description, const containers::ICompoundObject* data);

    ReportingContext(const ReportingContext& other);
    ReportingContext(ReportingContext&& other) noexcept;
    ReportingContext& operator=(const ReportingContext& other);
    ReportingContext& operator=(ReportingContext&& other) noexcept = default;
    ~ReportingContext() override = default;

    const CompoundPtr& GetData() const override;
    std::string_view GetDescription() const override;

    // Same description bytes, and data both null or both present and equal.
    friend bool operator==(const ReportingContext& left, const ReportingContext& right);

private:
    CompoundPtr data_;
    std::string description_;
};

// A new empty compound object, made by the containers library.
ReportingContext::CompoundPtr MakeEmptyCompound();

// A deep copy of the compound (a new empty one when that gives none, or for null).
ReportingContext::CompoundPtr CopyCompound(const containers::ICompoundObject* data);

} // namespace zu::error
