/*
 * Implements the media source a take holds: identifying texts and an id, an ordered list of track
 * names and an owned compound metadata object. Metadata is made or cloned through helpers that
 * turn a failed allocation into std::bad_alloc, so metadata_ is never null and each constructor
 * either yields a full object or throws. The IObject hooks work through copy assignment,
 * operator== and the default constructor.
 */
#include "take/MediaSource.h"

#include "take/ModelSetters.h"
#include "utility/StringEnumerator.h"
#include "zu/containers/Allocators.h"
#include "zu/utility/Clone.h"
#include "zu/utility/OwnedPtr.h"

#include <new>
#include <tuple>
#include <utility>

namespace zu::dlvo::take
{

namespace
{

// A null pointer from the allocator or cloner becomes std::bad_alloc; a non-null one is owned with
// utility::Releaser as deleter instead of delete.
std::shared_ptr<containers::ICompoundObject> OwnOrThrow(containers::ICompoundObject* object)
{
    if (object == nullptr)
    {
        throw std::bad_alloc();
    }
    return std::shared_ptr<containers::ICompoundObject>(object, utility::Releaser());
}

// A new empty compound object under a shared owner that releases it inside the containers library.
// std::bad_alloc when none can be made.
std::shared_ptr<containers::ICompoundObject> MakeEmptyMetadata()
{
    return OwnOrThrow(ZuCompoundObjectAllocator());
}

// A clone of the source under a new shared owner. std::bad_alloc when the clone cannot be made, so a
// media source never ends up without metadata.
std::shared_ptr<containers::ICompoundObject> CloneMetadata(const containers::ICompoundObject& source)
{
    return OwnOrThrow(utility::CloneAs<containers::ICompoundObject>(&source));
}

} // namespace

MediaSource::MediaSource() : metadata_(MakeEmptyMetadata()) {}

// Delegates with an empty track list.
MediaSource::MediaSource(std::string type, int32_t id, std::string version, std::string name,
                         std::string description)
    : MediaSource(std::move(type), id, std::move(version), {}, std::move(name), std::move(description))
{
}

MediaSource::MediaSource(std::string type, int32_t id, std::string version, std::vector<std::string> tracks,
                         std::string name, std::string description)
    : type_(std::move(type)), id_(id), version_(std::move(version)), tracks_(std::move(tracks)),
      name_(std::move(name)), description_(std::move(description)), metadata_(MakeEmptyMetadata())
{
}

// Copies every field and clones the metadata; if the clone fails the constructor throws and no
// half-built object exists.
MediaSource::MediaSource(const MediaSource& other)
    : utility::SharedImplementation<IMediaSource>(other), type_(other.type_), id_(other.id_),
      version_(other.version_), tracks_(other.tracks_), name_(other.name_), description_(other.description_),
      metadata_(CloneMetadata(*other.metadata_))
{
}

// Starts as a default source so the swap hands the other source a valid empty metadata object,
// keeping metadata_ non-null for operator== and the copy constructor, which dereference it.
MediaSource::MediaSource(MediaSource&& other) : MediaSource()
{
    Swap(other);
}

MediaSource& MediaSource::operator=(const MediaSource& other)
{
    // Self-assignment would clone the metadata for nothing, so it is skipped.
    if (this != &other)
    {
        // Copy, then swap: if cloning throws, this source is left unchanged.
        MediaSource copy(other);
        Swap(copy);
    }
    return *this;
}

MediaSource& MediaSource::operator=(MediaSource&& other) noexcept
{
    // The other source takes this one's old values rather than being emptied.
    Swap(other);
    return *this;
}

void MediaSource::Swap(MediaSource& other) noexcept
{
    using std::swap;
    swap(type_, other.type_);
    swap(id_, other.id_);
    swap(version_, other.version_);
    swap(tracks_, other.tracks_);
    swap(name_, other.name_);
    swap(description_, other.description_);
    swap(metadata_, other.metadata_);
}

const utility::TypeInfo& MediaSource::GetTypeInfo() const
{
    return utility::TypeInfoOf<IMediaSource>();
}

bool MediaSource::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // Null or another class gives false and leaves this source unchanged; a match goes through
    // copy assignment, so the metadata is cloned.
    const auto* source = dynamic_cast<const MediaSource*>(other);
    if (source == nullptr)
    {
        return false;
    }
    *this = *source;
    return true;
}

bool MediaSource::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* source = dynamic_cast<const MediaSource*>(other);
    return source != nullptr && *this == *source;
}

utility::IObject* MediaSource::NewInstance() const
{
    // A default source with fresh empty metadata; the caller owns it.
    return new MediaSource();
}

const char* MediaSource::GetType() const
{
    // The pointer stays valid until the type is next set or the source is assigned or swapped.
    return type_.c_str();
}

const char* MediaSource::GetVersion() const
{
    return version_.c_str();
}

const char* MediaSource::GetName() const
{
    return name_.c_str();
}

const char* MediaSource::GetDescription() const
{
    return description_.c_str();
}

int32_t MediaSource::GetId() const
{
    return id_;
}

void MediaSource::SetType(const char* type)
{
    AssignUnlessNull(type_, type);
}

void MediaSource::SetVersion(const char* version)
{
    AssignUnlessNull(version_, version);
}

void MediaSource::SetDescription(const char* description)
{
    AssignUnlessNull(description_, description);
}

void MediaSource::SetName(const char* name)
{
    AssignUnlessNull(name_, name);
}

const containers::ICompoundObject* MediaSource::GetMetadata() const
{
    return metadata_.get();
}

containers::ICompoundObject* MediaSource::GetMetadata()
{
    return metadata_.get();
}

uint32_t MediaSource::GetTrackCount() const
{
    return static_cast<uint32_t>(tracks_.size());
}

const char* MediaSource::GetTrack(uint32_t index) const
{
    // An index at or past the count gives null, e.g. index 2 of two tracks.
    return index < tracks_.size() ? tracks_[index].c_str() : nullptr;
}

void MediaSource::RemoveTrack(uint32_t index)
{
    // Out-of-range indices are ignored; later tracks move down one place.
    if (index < tracks_.size())
    {
        tracks_.erase(tracks_.begin() + index);
    }
}

void MediaSource::AddTrack(const char* name)
{
    // A null or empty name adds nothing, so AddTrack("") leaves the count unchanged.
    if (name != nullptr && *name != '\0')
    {
        tracks_.emplace_back(name);
    }
}

const std::vector<std::string>& MediaSource::GetTracks() const
{
    return tracks_;
}

utility::IEnumerator<const char*>* MediaSource::CreateTrackEnumerator() const
{
    // The enumerator holds iterators into tracks_, so AddTrack or RemoveTrack can invalidate it.
    return new utility::StringEnumerator(tracks_.cbegin(), tracks_.cend());
}

bool operator==(const MediaSource& left, const MediaSource& right)
{
    const auto fields = [](const MediaSource& source)
    {
        // std::tie compares the six fields in order, tracks as whole ordered vectors.
        return std::tie(source.type_, source.id_, source.version_, source.tracks_, source.name_,
                        source.description_);
    };
    // Metadata is compared through the compound objects' Equals rather than by pointer, so two
    // sources with cloned metadata can still be equal.
    return fields(left) == fields(right) && left.metadata_->Equals(right.metadata_.get());
}

} // namespace zu::dlvo::take
