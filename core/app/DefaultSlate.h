#pragma once

#include "take/Slate.h"
#include "zu/containers/ICompoundObject.h"
#include "zu/take/ISlate.h"
#include "zu/utility/OwnedPtr.h"

#include <ctime>
#include <memory>
#include <string>

// The slate source of the recording application's SDK, declared here with the slots the SDK gives it.
namespace zu::harrowen::sdk
{
class ISlateProvider
{
public:
    virtual ~ISlateProvider() = default;
    // A copy of the current slate.
    virtual dlvo::take::Slate GetSlate() = 0;
    // Moves on to the next take and returns the current slate.
    virtual const dlvo::take::Slate& NextTake() = 0;

protected:
    ISlateProvider() = default;
    ISlateProvider(const ISlateProvider&) = default;
    ISlateProvider& operator=(const ISlateProvider&) = default;
};
} // namespace zu::harrowen::sdk

namespace zu::dlvo::take
{
// A slate provider for hosts without a slate of their own: fixed default texts, take number 1 and the
// UTC date of construction. Used by one thread at a time.
class DefaultSlateProvider : public harrowen::sdk::ISlateProvider
{
public:
    DefaultSlateProvider();

    Slate GetSlate() override;
    const Slate& NextTake() override;

private:
    std::shared_ptr<Slate> slate_;
};

// The UTC date of a time as DD/MM/YYYY.
std::string FormatSlateDate(std::time_t time);
} // namespace zu::dlvo::take

namespace zu::dlvo::app
{
// The slate as a compound object: "project", "episode", "sequence", "shot", "date", "company", "show",
// "author" and "user_comment" as texts, "take_number" as uint32.
utility::OwnedPtr<containers::ICompoundObject> CreateDefaultSlate(const take::ISlate& slate);
} // namespace zu::dlvo::app
