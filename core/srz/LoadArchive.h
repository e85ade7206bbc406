#pragma once

#include "log/Log.h"
#include "srz/BoundedTextIArchive.h"
#include "srz/InputStreamBuffer.h"
#include "srz/UnsupportedVersion.h"

#include <boost/archive/text_iarchive.hpp>

#include <exception>
#include <istream>
#include <string>

namespace zu::srz
{

namespace detail
{

inline void LogLoadingFailure(const char* what)
{
    log::Log(log::Level::Error, "LoadArchive", std::string("Loading failed with exception: ") + what);
}

} // namespace detail

// Loads the object from an open input archive. Every failure is logged under "LoadArchive" and never
// thrown; the object keeps whatever was loaded before it.
template <class Archive, class T>
Archive& LoadArchive(Archive& archive, T& object)
{
    try
    {
        archive >> object;
    }
    catch (const except::UnsupportedVersion& error)
    {
        detail::LogLoadingFailure(error.what());
    }
    catch (const std::exception& error)
    {
        detail::LogLoadingFailure(error.what());
    }
    catch (...)
    {
        detail::LogLoadingFailure("unknown exception");
    }
    return archive;
}

// Loads the object from the text archive in a byte block. Opening the archive is part of the attempt:
// bytes that hold no text archive are logged like any other failure and leave the object untouched.
// No stored length or count makes the archive allocate more than the block holds. Whether the whole
// object was loaded.
template <class T>
bool LoadArchive(InputStreamBuffer::ByteSpan bytes, T& object)
{
    try
    {
        InputStreamBuffer buffer(bytes);
        std::istream stream(&buffer);
        BoundedTextIArchive archive(stream);
        archive >> object;
        return true;
    }
    catch (const std::exception& error)
    {
        detail::LogLoadingFailure(error.what());
    }
    catch (...)
    {
        detail::LogLoadingFailure("unknown exception");
    }
    return false;
}

} // namespace zu::srz
