/*
 * C exports that build the take model objects handed to other runtimes. Each turns its
 * pointer-and-length texts into strings with TextArgument, constructs the value, and moves it into
 * a RuntimeAllocatorWrapper returned as its interface, all inside NullOnException.
 * NewDefaultInstance calls the default allocators, so NewInstance on a wrapped slate, media
 * source, take, context or collection comes back here.
 */
#include "api/NullOnException.h"
#include "api/RuntimeAllocatorWrapper.h"
#include "api/TextArgument.h"

using namespace zu;
using zu::api::NullOnException;
using zu::api::TextArgument;
using zu::api::Wrap;
namespace take = zu::dlvo::take;

extern "C" take::ISlate* ZuSlateAllocator(const char* project, uint32_t projectLength, const char* episode,
                                          uint32_t episodeLength, const char* sequence,
                                          uint32_t sequenceLength, const char* shot, uint32_t shotLength,
                                          int32_t takeNumber, const char* date, uint32_t dateLength,
                                          const char* company, uint32_t companyLength, const char* show,
                                          uint32_t showLength, const char* author, uint32_t authorLength,
                                          const char* userComment, uint32_t userCommentLength)
{
    return NullOnException(
        [&]() -> take::ISlate*
        {
            // Arguments go to the Slate constructor in the same order. A null text becomes empty,
            // and the take number is passed as given.
            return Wrap<take::ISlate>(
                take::Slate(TextArgument(project, projectLength), TextArgument(episode, episodeLength),
                            TextArgument(sequence, sequenceLength), TextArgument(shot, shotLength),
                            takeNumber, TextArgument(date, dateLength), TextArgument(company, companyLength),
                            TextArgument(show, showLength), TextArgument(author, authorLength),
                            TextArgument(userComment, userCommentLength)));
        });
}

extern "C" take::ISlate* ZuSlateAllocatorDefault()
{
    return NullOnException([]() -> take::ISlate* { return Wrap<take::ISlate>(take::Slate()); });
}

extern "C" take::IMediaSource* ZuMediaSourceAllocator(const char* type, uint32_t typeLength,
                                                      const char* version, uint32_t versionLength,
                                                      const char* name, uint32_t nameLength,
                                                      const char* description, uint32_t descriptionLength)
{
    return NullOnException(
        [&]() -> take::IMediaSource*
        {
            // Type and version are required: a null for either returns null before anything is
            // built, while a null name or description just becomes empty.
            if (type == nullptr || version == nullptr)
            {
                return nullptr;
            }
            return Wrap<take::IMediaSource>(take::MediaSource(
                TextArgument(type, typeLength), 0, TextArgument(version, versionLength),
                TextArgument(name, nameLength), TextArgument(description, descriptionLength)));
        });
}

extern "C" take::IMediaSource* ZuMediaSourceDefaultAllocator()
{
    return NullOnException([]() -> take::IMediaSource*
                           { return Wrap<take::IMediaSource>(take::MediaSource()); });
}

// The plain take allocator doubles as the take's default, since NewDefaultInstance calls it.
extern "C" take::ITake* ZuTakeAllocator()
{
    return NullOnException([]() -> take::ITake* { return Wrap<take::ITake>(take::Take()); });
}

extern "C" take::ITake* ZuTakeAllocatorForSession(int64_t sessionId, const char* project,
                                                  uint32_t projectLength)
{
    // The session id is passed unchanged; a null project gives an empty project name.
    return NullOnException(
        [&]() -> take::ITake*
        { return Wrap<take::ITake>(take::Take(sessionId, TextArgument(project, projectLength))); });
}

extern "C" take::ITakeCollection* ZuTakeCollectionAllocator()
{
    return NullOnException([]() -> take::ITakeCollection*
                           { return Wrap<take::ITakeCollection>(take::TakeCollection()); });
}

extern "C" take::IContext* ZuContextDefaultAllocator()
{
    // A context from here derives from take::Context, so CopyExportContext accepts it.
    return NullOnException([]() -> take::IContext* { return Wrap<take::IContext>(take::Context()); });
}

extern "C" take::IContextCollection* ZuContextCollectionAllocator()
{
    return NullOnException([]() -> take::IContextCollection*
                           { return Wrap<take::IContextCollection>(take::ContextCollection()); });
}
