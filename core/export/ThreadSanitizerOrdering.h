#pragma once

// oneTBB hands a loop's tasks to its workers inside its own library, which the thread sanitizer does not
// see: without these the sanitizer knows no order between the caller's writes before a loop, the
// workers' bodies and the caller's reads after it. Elsewhere they cost nothing.
#if defined(__SANITIZE_THREAD__)
#define ZU_EXPORT_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZU_EXPORT_TSAN 1
#endif
#endif

#if defined(ZU_EXPORT_TSAN)
#include <sanitizer/tsan_interface.h>
#endif

namespace zu::dlvo::exporter::detail
{

// What happened before Publish on the token is seen by whoever calls Receive on it afterwards.
inline void Publish(const void* token)
{
#if defined(ZU_EXPORT_TSAN)
    __tsan_release(const_cast<void*>(token));
#else
    static_cast<void>(token);
#endif
}

inline void Receive(const void* token)
{
#if defined(ZU_EXPORT_TSAN)
    __tsan_acquire(const_cast<void*>(token));
#else
    static_cast<void>(token);
#endif
}

} // namespace zu::dlvo::exporter::detail
