/*
 * Defines the text archive forms of a take, its media sources and its slate. Each serialize hands
 * its version to RequireKnownVersion, then calls a Save or Load helper picked at compile time.
 * Each pair writes and reads the same fields in the same order, and that order is the whole
 * format, since the text holds no field names. A slate or media source is built in locals and
 * assigned only once all its fields are read, whereas a take is filled field by field.
 */
#include "srz/TakeArchives.h"

#include "srz/BoundedTextIArchive.h"
#include "srz/MetadataArchive.h"
#include "srz/VersionCheck.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/binary_object.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace boost::serialization
{

namespace
{

// The current versions, the same numbers that BOOST_CLASS_VERSION gives in TakeArchives.h; each
// serialize passes one of them to RequireKnownVersion.
constexpr unsigned int kSlateVersion = 0;
constexpr unsigned int kMediaSourceVersion = 1;
constexpr unsigned int kTakeVersion = 1;

// The first versions that hold these items.
constexpr unsigned int kMediaSourceMetadataSince = 1;
constexpr unsigned int kTakeIdSince = 1;

template <class Archive>
void SaveSlate(Archive& archive, const zu::dlvo::take::Slate& slate)
{
    const std::string project = slate.GetProject();
    const std::string episode = slate.GetEpisode();
    const std::string sequence = slate.GetSequence();
    const std::string shot = slate.GetShot();
    // Stored unsigned and cast back on load, so negative numbers survive: -1 is written as
    // 4294967295 and read back as -1.
    const auto takeNumber = static_cast<uint32_t>(slate.GetTakeNumber());
    const std::string date = slate.GetDate();
    const std::string company = slate.GetCompany();
    const std::string show = slate.GetShow();
    const std::string author = slate.GetAuthor();
    const std::string userComment = slate.GetUserComment();
    archive << project << episode << sequence << shot << takeNumber << date << company << show << author
            << userComment;
}

template <class Archive>
void LoadSlate(Archive& archive, zu::dlvo::take::Slate& slate)
{
    // Every field goes into a local first, and the slate is replaced only after the last read, so
    // a failure leaves it as it was.
    std::string project, episode, sequence, shot, date, company, show, author, userComment;
    uint32_t takeNumber = 0;
    archive >> project >> episode >> sequence >> shot >> takeNumber >> date >> company >> show >> author >>
        userComment;
    slate =
        zu::dlvo::take::Slate(std::move(project), std::move(episode), std::move(sequence), std::move(shot),
                              static_cast<int32_t>(takeNumber), std::move(date), std::move(company),
                              std::move(show), std::move(author), std::move(userComment));
}

template <class Archive>
void SaveMediaSource(Archive& archive, const zu::dlvo::take::MediaSource& source)
{
    const std::string type = source.GetType();
    const auto id = static_cast<uint32_t>(source.GetId());
    const std::string version = source.GetVersion();
    const std::string name = source.GetName();
    const std::string description = source.GetDescription();
    // The tracks are written as a vector of strings. Every field up to the description is already
    // in the archive when the metadata check below throws.
    archive << type << id << version << source.GetTracks() << name << description;
    // Refuses metadata with non-string members before any of it is written.
    zu::srz::StringMemberNames(*source.GetMetadata());
    // The form holds a non-const pointer because the same form type serves loading; saving only
    // reads through it.
    const zu::srz::MetadataArchiveForm metadata{
        const_cast<zu::containers::ICompoundObject*>(source.GetMetadata())};
    archive << metadata;
}

template <class Archive>
void LoadMediaSource(Archive& archive, zu::dlvo::take::MediaSource& source, unsigned int storedVersion)
{
    std::string type, version, name, description;
    uint32_t id = 0;
    std::vector<std::string> tracks;
    archive >> type >> id >> version >> tracks >> name >> description;
    zu::dlvo::take::MediaSource loaded(std::move(type), static_cast<int32_t>(id), std::move(version),
                                       std::move(tracks), std::move(name), std::move(description));
    // A version 0 archive holds no metadata, so the loaded source keeps the metadata it was
    // constructed with.
    if (storedVersion >= kMediaSourceMetadataSince)
    {
        zu::srz::MetadataArchiveForm metadata{loaded.GetMetadata()};
        archive >> metadata;
    }
    // The caller's source is replaced only here, after the metadata has loaded as well.
    source = std::move(loaded);
}

template <class Archive>
void SaveTake(Archive& archive, const zu::dlvo::take::Take& take)
{
    // Stored as raw bytes rather than decimal text, so the exact bits come back, non-finite values
    // included.
    double frameRate = take.GetFrameRate();
    archive << make_binary_object(&frameRate, sizeof(frameRate));
    // Written as 32 bits and narrowed to 8 bits on load, so a value comes back unchanged only from
    // 0 to 255; 300 would come back as 44.
    const int32_t frameMode = take.GetFrameMode();
    archive << frameMode;
    archive << *take.GetMasterTimePointRangeRecorded() << *take.GetMasterTimePointRangeAvailable();
    archive << *take.GetMasterTimecodeRangeRecorded() << *take.GetMasterTimecodeRangeAvailable();
    archive << take.GetMediaSources() << *take.GetSlate();
    // For example, -5 is stored as 18446744073709551611 and cast back to -5 on load.
    const auto sessionId = static_cast<uint64_t>(take.GetSessionId());
    const std::string project = take.GetProject();
    const std::string id = take.GetId();
    archive << sessionId << project << id;
}

// Fields are stored as they are read, so a failure leaves those before it loaded.
template <class Archive>
void LoadTake(Archive& archive, zu::dlvo::take::Take& take, unsigned int storedVersion)
{
    double frameRate = 0.0;
    archive >> make_binary_object(&frameRate, sizeof(frameRate));
    take.SetFrameRate(frameRate);
    int32_t frameMode = 0;
    archive >> frameMode;
    take.SetFrameMode(static_cast<uint8_t>(frameMode));
    archive >> *take.GetMasterTimePointRangeRecorded() >> *take.GetMasterTimePointRangeAvailable();
    archive >> *take.GetMasterTimecodeRangeRecorded() >> *take.GetMasterTimecodeRangeAvailable();
    archive >> take.GetMediaSources() >> *take.GetSlate();
    uint64_t sessionId = 0;
    archive >> sessionId;
    take.SetSessionId(static_cast<int64_t>(sessionId));
    std::string project;
    archive >> project;
    take.SetProject(std::move(project));
    // A version 0 archive ends after the project, and the take keeps the id it had.
    if (storedVersion >= kTakeIdSince)
    {
        std::string id;
        archive >> id;
        take.SetId(std::move(id));
    }
}

} // namespace

template <class Archive>
void serialize(Archive& archive, zu::dlvo::take::Slate& slate, const unsigned int version)
{
    // On loading, the version is the one stored in the archive; on saving, it is the one
    // BOOST_CLASS_VERSION gives. Either way it is passed on before any field is read or written.
    zu::srz::RequireKnownVersion<zu::dlvo::take::Slate>(version, kSlateVersion);
    if constexpr (Archive::is_saving::value)
    {
        SaveSlate(archive, slate);
    }
    else
    {
        LoadSlate(archive, slate);
    }
}

template <class Archive>
void serialize(Archive& archive, zu::dlvo::take::MediaSource& source, const unsigned int version)
{
    zu::srz::RequireKnownVersion<zu::dlvo::take::MediaSource>(version, kMediaSourceVersion);
    if constexpr (Archive::is_saving::value)
    {
        SaveMediaSource(archive, source);
    }
    else
    {
        // The stored version goes along so the loader knows whether metadata follows.
        LoadMediaSource(archive, source, version);
    }
}

template <class Archive>
void serialize(Archive& archive, zu::dlvo::take::Take& take, const unsigned int version)
{
    zu::srz::RequireKnownVersion<zu::dlvo::take::Take>(version, kTakeVersion);
    if constexpr (Archive::is_saving::value)
    {
        SaveTake(archive, take);
    }
    else
    {
        // The stored version goes along so the loader knows whether an id follows.
        LoadTake(archive, take, version);
    }
}

// Three types, three archives each; the byte-block loaders read through the BoundedTextIArchive
// instances.
template void serialize(archive::text_oarchive&, zu::dlvo::take::Slate&, const unsigned int);
template void serialize(archive::text_iarchive&, zu::dlvo::take::Slate&, const unsigned int);
template void serialize(zu::srz::BoundedTextIArchive&, zu::dlvo::take::Slate&, const unsigned int);
template void serialize(archive::text_oarchive&, zu::dlvo::take::MediaSource&, const unsigned int);
template void serialize(archive::text_iarchive&, zu::dlvo::take::MediaSource&, const unsigned int);
template void serialize(zu::srz::BoundedTextIArchive&, zu::dlvo::take::MediaSource&, const unsigned int);
template void serialize(archive::text_oarchive&, zu::dlvo::take::Take&, const unsigned int);
template void serialize(archive::text_iarchive&, zu::dlvo::take::Take&, const unsigned int);
template void serialize(zu::srz::BoundedTextIArchive&, zu::dlvo::take::Take&, const unsigned int);

} // namespace boost::serialization
