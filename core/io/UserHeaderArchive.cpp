/*
 * Defines how a UserHeader goes into and out of Boost text archives, for the three archive types
 * instantiated at the end. One serialize function checks the archived version and then branches at
 * compile time on is_saving. Saving writes the arrival time, the frequency and the auxiliary value
 * as raw binary objects, and the auxiliary integer and timecode as ordinary archive values.
 * Loading reads them back in the same order.
 */
#include "io/UserHeaderArchive.h"

#include "srz/BoundedTextIArchive.h"
#include "srz/TimeArchives.h"
#include "srz/VersionCheck.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/binary_object.hpp>

namespace boost::serialization
{

namespace
{

constexpr unsigned int kUserHeaderVersion = 0;

template <class Archive>
void SaveUserHeader(Archive& archive, const zu::dlvo::UserHeader& userHeader)
{
    int64_t arrival = userHeader.arrivalTime;
    // The frequency goes in as the 8 raw bytes of its double, not as a FrameRate object.
    double frequency = userHeader.frequency.GetValue();
    std::array<uint8_t, 8> auxiliaryValue = userHeader.auxiliaryValue;
    archive << make_binary_object(&arrival, sizeof(arrival));
    archive << make_binary_object(&frequency, sizeof(frequency));
    archive << userHeader.auxiliaryInteger;
    archive << make_binary_object(auxiliaryValue.data(), auxiliaryValue.size());
    archive << userHeader.timecode;
}

// Each value is stored only once read whole, so that a cut archive leaves the rest at its defaults.
template <class Archive>
void LoadUserHeader(Archive& archive, zu::dlvo::UserHeader& userHeader)
{
    int64_t arrival = 0;
    archive >> make_binary_object(&arrival, sizeof(arrival));
    userHeader.arrivalTime = arrival;
    double frequency = 0.0;
    archive >> make_binary_object(&frequency, sizeof(frequency));
    // The FrameRate is rebuilt from the stored double.
    userHeader.frequency = zu::time::FrameRate(frequency);
    int64_t auxiliaryInteger = 0;
    archive >> auxiliaryInteger;
    userHeader.auxiliaryInteger = auxiliaryInteger;
    std::array<uint8_t, 8> auxiliaryValue{};
    archive >> make_binary_object(auxiliaryValue.data(), auxiliaryValue.size());
    userHeader.auxiliaryValue = auxiliaryValue;
    archive >> userHeader.timecode;
}

} // namespace

template <class Archive>
void serialize(Archive& archive, zu::dlvo::UserHeader& userHeader, const unsigned int version)
{
    // The version is checked before either branch, on saving as on loading.
    zu::srz::RequireKnownVersion<zu::dlvo::UserHeader>(version, kUserHeaderVersion);
    if constexpr (Archive::is_saving::value)
    {
        SaveUserHeader(archive, userHeader);
    }
    else
    {
        LoadUserHeader(archive, userHeader);
    }
}

// The template is defined only in this file, so these three archive types are the only ones
// callers can link against.
template void serialize(archive::text_oarchive&, zu::dlvo::UserHeader&, const unsigned int);
template void serialize(archive::text_iarchive&, zu::dlvo::UserHeader&, const unsigned int);
template void serialize(zu::srz::BoundedTextIArchive&, zu::dlvo::UserHeader&, const unsigned int);

} // namespace boost::serialization
