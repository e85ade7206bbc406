/*
 * Decodes a sample's user header, turning any std::exception from reading or decoding into a
 * default header.
 */
#include "query/SampleUserHeader.h"

#include <exception>

namespace zu::dlvo::query
{

UserHeader ReadSampleUserHeader(const io::SampleHandle& sample)
{
    try
    {
        return UserHeader::Decode(sample.GetUserData());
    }
    catch (const std::exception&)
    {
        return UserHeader{};
    }
}

} // namespace zu::dlvo::query
