#include "error/ReportingContext.h"

#include "zu/containers/Allocators.h"
#include "zu/utility/Clone.h"

namespace zu::error
{

ReportingContext::CompoundPtr MakeEmptyCompound()
{
    return ReportingContext::CompoundPtr(ZuCompoundObjectAllocator());
}

ReportingContext::CompoundPtr CopyCompound(const containers::ICompoundObject* data)
{
    ReportingContext::CompoundPtr copy(utility::CloneAs<containers::ICompoundObject>(data));
    return copy ? std::move(copy) : MakeEmptyCompound();
}

ReportingContext::ReportingContext(std::string description)
    : data_(MakeEmptyCompound()), description_(std::move(description))
{
}

ReportingContext::ReportingContext(std::string description, std::nullptr_t)
    : ReportingContext(std::move(description))
{
}

ReportingContext::ReportingContext(std::string description, CompoundPtr data)
    : data_(data ? std::move(data) : MakeEmptyCompound()), description_(std::move(description))
{
}

ReportingContext::ReportingContext(std::string description, const containers::ICompoundObject* data)
    : data_(CopyCompound(data)), description_(std::move(description))
{
}

ReportingContext::ReportingContext(const ReportingContext& other)
    : data_(CopyCompound(other.data_.get())), description_(other.description_)
{
}

ReportingContext::ReportingContext(ReportingContext&& other) noexcept
    : data_(std::move(other.data_)), description_(std::move(other.description_))
{
}

ReportingContext& ReportingContext::operator=(const ReportingContext& other)
{
    ReportingContext copy(other);
    std::swap(data_, copy.data_);
    std::swap(description_, copy.description_);
    return *this;
}

const ReportingContext::CompoundPtr& ReportingContext::GetData() const
{
    return data_;
}

std::string_view ReportingContext::GetDescription() const
{
    return description_;
}

bool operator==(const ReportingContext& left, const ReportingContext& right)
{
    if (left.description_ != right.description_)
    {
        return false;
    }
    if (!left.data_ || !right.data_)
    {
        return !left.data_ && !right.data_;
    }
    return left.data_->Equals(right.data_.get());
}

} // namespace zu::error
