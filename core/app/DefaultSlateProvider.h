#pragma once

#include "app/ISlateProvider.h"
#include "take/Slate.h"

#include <ctime>
#include <memory>
#include <string>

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
