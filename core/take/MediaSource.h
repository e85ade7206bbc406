#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zu/containers/ICompoundObject.h"
#include "zu/take/IMediaSource.h"
#include "zu/utility/IEnumerator.h"
#include "zu/utility/SharedImplementation.h"
#include "zu/utility/TypeInfo.h"

namespace zu::dlvo::take
{

// The media source value a take holds. It always owns a metadata object of its own: copies clone it,
// so two media sources never share one after a copy.
class MediaSource : public utility::SharedImplementation<IMediaSource>
{
public:
    using Metadata = std::shared_ptr<containers::ICompoundObject>;

    // Every constructor that makes metadata throws std::bad_alloc when it cannot.
    MediaSource();
    MediaSource(std::string type, int32_t id, std::string version, std::string name, std::string description);
    MediaSource(std::string type, int32_t id, std::string version, std::vector<std::string> tracks,
                std::string name, std::string description);
    MediaSource(const MediaSource& other);
    // The moved-from source keeps a new empty metadata object.
    MediaSource(MediaSource&& other);
    MediaSource& operator=(const MediaSource& other);
    // Exchanges every member, metadata owners included, with the other source.
    MediaSource& operator=(MediaSource&& other) noexcept;

    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    const char* GetType() const override;
    const char* GetVersion() const override;
    const char* GetName() const override;
    const char* GetDescription() const override;
    int32_t GetId() const override;

    void SetType(const char* type) override;
    void SetVersion(const char* version) override;
    void SetDescription(const char* description) override;
    void SetName(const char* name) override;

    const containers::ICompoundObject* GetMetadata() const override;
    containers::ICompoundObject* GetMetadata() override;

    uint32_t GetTrackCount() const override;
    const char* GetTrack(uint32_t index) const override;
    void RemoveTrack(uint32_t index) override;
    void AddTrack(const char* name) override;

    const std::vector<std::string>& GetTracks() const;

    // A new enumerator over the track names, standing on the first; valid while the names are unchanged.
    // The caller destroys it.
    utility::IEnumerator<const char*>* CreateTrackEnumerator() const;

    void Swap(MediaSource& other) noexcept;

    friend bool operator==(const MediaSource& left, const MediaSource& right);

private:
    std::string type_;
    int32_t id_ = 0;
    std::string version_;
    std::vector<std::string> tracks_;
    std::string name_;
    std::string description_;
    Metadata metadata_;
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::MediaSource, "zu::dlvo::take::MediaSource");
