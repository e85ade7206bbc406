#pragma once

#include "app/ProcessState.h"
#include "containers/PlainTypeNames.h"
#include "take/Take.h"
#include "zu/containers/ICompoundObject.h"
#include "zu/containers/ISharedTypelessObject.h"
#include "zu/utility/OwnedPtr.h"

#include <cstdint>
#include <string>

// Builders of the values a status holds, each a new shared value labelled with its type.
namespace zu::dlvo::app
{
utility::OwnedPtr<containers::ISharedTypelessObject> MakeBoolStatus(bool value);
utility::OwnedPtr<containers::ISharedTypelessObject> MakeUInt32Status(std::uint32_t value);
utility::OwnedPtr<containers::ISharedTypelessObject> MakeUInt64Status(std::uint64_t value);
utility::OwnedPtr<containers::ISharedTypelessObject> MakeDoubleStatus(double value);
utility::OwnedPtr<containers::ISharedTypelessObject> MakeProcessStateStatus(ProcessState value);
utility::OwnedPtr<containers::ISharedTypelessObject> MakeTextStatus(std::string text);
// Takes the compound object over; the handle is emptied.
utility::OwnedPtr<containers::ISharedTypelessObject>
MakeCompoundStatus(utility::OwnedPtr<containers::ICompoundObject>&& compound);
// Holds a copy of the take.
utility::OwnedPtr<containers::ISharedTypelessObject> MakeTakeStatus(const take::Take& take);
} // namespace zu::dlvo::app
