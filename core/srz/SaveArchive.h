#pragma once

#include "log/Log.h"
#include "srz/OutputStreamBuffer.h"
#include "srz/UnsupportedVersion.h"

#include <boost/archive/text_oarchive.hpp>

#include <ostream>
#include <string>

namespace zu::srz
{

// Saves the object into an open output archive. Only an unsupported version is caught (and logged
// under "SaveArchive"); every other failure reaches the caller, leaving the archive incomplete.
template <class Archive, class T>
Archive& SaveArchive(Archive& archive, const T& object)
{
    try
    {
        archive << object;
    }
    catch (const except::UnsupportedVersion& error)
    {
        log::Log(log::Level::Error, "SaveArchive",
                 std::string("Saving failed with exception: ") + error.what());
    }
    return archive;
}

// Appends the object's text archive, header included, to the byte vector; failures as above.
template <class T>
void SaveArchive(OutputStreamBuffer::ByteVector& bytes, const T& object)
{
    OutputStreamBuffer buffer(bytes);
    std::ostream stream(&buffer);
    {
        boost::archive::text_oarchive archive(stream);
        SaveArchive(archive, object);
    }
    stream.flush();
}

} // namespace zu::srz
