#pragma once

#include "take/Slate.h"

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
