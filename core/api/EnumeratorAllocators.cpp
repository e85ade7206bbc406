/*
 * Exports four C-linkage functions that hand out enumerators over a media source's tracks, a
 * take's media sources, a collection's takes and a collection's contexts. Each casts the interface
 * it is given down to the core's own concrete type with dynamic_cast. A null pointer, or an object
 * of another implementation, therefore yields null instead of a call. Each body runs inside
 * NullOnException, so any exception also comes back as null.
 */
#include "api/NullOnException.h"
#include "zu/api/ModelAllocators.h"

#include "take/ContextCollection.h"
#include "take/MediaSource.h"
#include "take/Take.h"
#include "take/TakeCollection.h"

using namespace zu;
using zu::api::NullOnException;
namespace take = zu::dlvo::take;

extern "C" utility::IEnumerator<const char*>*
ZuTrackEnumeratorAllocator(const take::IMediaSource* mediaSource)
{
    return NullOnException(
        [&]() -> utility::IEnumerator<const char*>*
        {
            // The cast target is const, so the media source stays read-only and the track
            // enumerator is created from a const object.
            const auto* own = dynamic_cast<const take::MediaSource*>(mediaSource);
            return own != nullptr ? own->CreateTrackEnumerator() : nullptr;
        });
}

extern "C" utility::IEnumerator<take::IMediaSource*>* ZuMediaSourceEnumeratorAllocator(take::ITake* take)
{
    return NullOnException(
        [&]() -> utility::IEnumerator<take::IMediaSource*>*
        {
            auto* own = dynamic_cast<take::Take*>(take);
            return own != nullptr ? own->CreateMediaSourceEnumerator() : nullptr;
        });
}

extern "C" utility::IEnumerator<take::ITake*>* ZuTakeEnumeratorAllocator(take::ITakeCollection* collection)
{
    return NullOnException(
        [&]() -> utility::IEnumerator<take::ITake*>*
        {
            auto* own = dynamic_cast<take::TakeCollection*>(collection);
            return own != nullptr ? own->CreateEnumerator() : nullptr;
        });
}

extern "C" utility::IEnumerator<take::IContext*>*
ZuContextEnumeratorAllocator(take::IContextCollection* collection)
{
    return NullOnException(
        [&]() -> utility::IEnumerator<take::IContext*>*
        {
            auto* own = dynamic_cast<take::ContextCollection*>(collection);
            return own != nullptr ? own->CreateEnumerator() : nullptr;
        });
}
