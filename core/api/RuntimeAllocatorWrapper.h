#pragma once

#include "take/Collections.h"
#include "take/Context.h"
#include "take/MediaSource.h"
#include "take/Slate.h"
#include "take/Take.h"
#include "time/TimePoint.h"
#include "time/TimePointRange.h"
#include "time/Timecode.h"
#include "time/TimecodeRange.h"
#include "zu/api/ModelAllocators.h"

#include <utility>

namespace zu::api
{

// A new default object of the model class T, made by T's default allocator export.
template <class T>
utility::IObject* NewDefaultInstance();

template <>
inline utility::IObject* NewDefaultInstance<time::TimePoint>()
{
    return ZuTimePointAllocatorDefault();
}
template <>
inline utility::IObject* NewDefaultInstance<time::TimePointRange>()
{
    return ZuTimePointRangeAllocatorDefault();
}
template <>
inline utility::IObject* NewDefaultInstance<time::Timecode>()
{
    return ZuTimecodeAllocatorDefault();
}
template <>
inline utility::IObject* NewDefaultInstance<time::TimecodeRange>()
{
    return ZuTimecodeRangeAllocatorDefault();
}
template <>
inline utility::IObject* NewDefaultInstance<dlvo::take::Slate>()
{
    return ZuSlateAllocatorDefault();
}
template <>
inline utility::IObject* NewDefaultInstance<dlvo::take::MediaSource>()
{
    return ZuMediaSourceDefaultAllocator();
}
template <>
inline utility::IObject* NewDefaultInstance<dlvo::take::Take>()
{
    return ZuTakeAllocator();
}
template <>
inline utility::IObject* NewDefaultInstance<dlvo::take::TakeCollection>()
{
    return ZuTakeCollectionAllocator();
}
template <>
inline utility::IObject* NewDefaultInstance<dlvo::take::Context>()
{
    return ZuContextDefaultAllocator();
}
template <>
inline utility::IObject* NewDefaultInstance<dlvo::take::ContextCollection>()
{
    return ZuContextCollectionAllocator();
}

// A model object handed out by ZuDelvoAPI: T's value and operations, with NewInstance and destruction run
// by ZuDelvoAPI's code, so that receivers built with other runtimes create and free it here. I is the
// interface T implements.
template <class T, class I>
class RuntimeAllocatorWrapper final : public T
{
public:
    explicit RuntimeAllocatorWrapper(T&& value) : T(std::move(value)) {}

    // A default object of the same wrapper type, not a copy.
    utility::IObject* NewInstance() const override { return NewDefaultInstance<T>(); }

protected:
    // Reached only through Release.
    ~RuntimeAllocatorWrapper() override = default;
};

// Moves the value into a new wrapper, handed out as its interface.
template <class I, class T>
I* Wrap(T&& value)
{
    return new RuntimeAllocatorWrapper<std::remove_cvref_t<T>, I>(std::forward<T>(value));
}

} // namespace zu::api
