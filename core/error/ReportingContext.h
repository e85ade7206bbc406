#pragma once

#include "zu/containers/ICompoundObject.h"
#include "zu/utility/OwnedPtr.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Where a failure happened: the context interface and value, and each thread's stack of contexts that
// reports take their context from.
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

// Each thread keeps its own stack of contexts; a push is paired with a pop
// on the same thread.

// Puts the context on top of the calling thread's stack; null is ignored.
void PushReportingContext(std::shared_ptr<IReportingContext> context);

// Removes the top context; does nothing on an empty stack.
void PopReportingContext();

// Puts the context at the bottom when the calling thread's stack is empty;
// otherwise, or for null, does nothing.
void SetRootReportingContext(std::shared_ptr<IReportingContext> context);

// A new context merging the calling thread's stack: data merged from the
// oldest to the newest (newer values win), descriptions joined with "; ".
// An empty stack gives "inside an unknown context" with an empty compound.
std::shared_ptr<IReportingContext> GetCurrentReportingContext();

} // namespace zu::error
