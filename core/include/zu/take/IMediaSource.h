#pragma once

#include <cstdint>

#include "zu/containers/ICompoundObject.h"
#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::dlvo::take
{

// One recording source of a take and the names of its tracks. Texts are borrowed from the source; the
// text setters copy their argument and ignore a null pointer. The id is fixed at construction.
class ZU_INTERFACE IMediaSource : public utility::IObject
{
public:
    virtual const char* GetType() const = 0;
    virtual const char* GetVersion() const = 0;
    virtual const char* GetName() const = 0;
    virtual const char* GetDescription() const = 0;
    virtual int32_t GetId() const = 0;

    virtual void SetType(const char* type) = 0;
    virtual void SetVersion(const char* version) = 0;
    virtual void SetDescription(const char* description) = 0;
    virtual void SetName(const char* name) = 0;

    // Further metadata, borrowed; never null.
    virtual const containers::ICompoundObject* GetMetadata() const = 0;
    virtual containers::ICompoundObject* GetMetadata() = 0;

    virtual uint32_t GetTrackCount() const = 0;
    // The track name at the index; null past the end.
    virtual const char* GetTrack(uint32_t index) const = 0;
    // An index past the end is ignored.
    virtual void RemoveTrack(uint32_t index) = 0;
    // Appends the name, duplicates included; null and empty names are ignored.
    virtual void AddTrack(const char* name) = 0;

protected:
    IMediaSource() = default;
    IMediaSource(const IMediaSource&) = default;
    IMediaSource& operator=(const IMediaSource&) = default;
    ~IMediaSource() = default;
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::IMediaSource, "zu::dlvo::take::MediaSource");
