/*
 * Boost serialization for the camera sample and each of its parts, explicitly instantiated for
 * five archive types. Every function hands its stored version and current constant to
 * RequireKnownVersion, then reads or writes its fields in a fixed order; Camera recurses into
 * transform, optics, encoders and model parameters, which use the ParameterArray and Eigen vector
 * functions. Loading an older version reads only what that version stored and fills the remaining
 * fields afterwards, while saving writes the current layout.
 */
#include "geometry/CameraArchives.h"

#include "srz/BoundedTextIArchive.h"
#include "srz/CompactArchive.h"
#include "srz/VersionCheck.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

namespace boost::serialization
{

namespace
{

using zu::utility::geometry::Camera;
using zu::utility::geometry::LensEncoder;
using zu::utility::geometry::Optical;
using zu::utility::geometry::ParameterArray;
using zu::utility::geometry::Transform;
using zu::utility::geometry::ZuCameraModelParams;

// Each constant is the newest version its function reads and equals the BOOST_CLASS_VERSION of the
// type in the header; a save passes that class version, so both must change together.
constexpr unsigned int kCameraVersion = 0;
constexpr unsigned int kTransformVersion = 0;
constexpr unsigned int kOpticalVersion = 1;
constexpr unsigned int kLensEncoderVersion = 0;
constexpr unsigned int kModelParamsVersion = 2;
constexpr unsigned int kParameterArrayVersion = 1;
constexpr unsigned int kVectorVersion = 0;

// Parameter arrays of version 0 held the first ten parameters only.
constexpr std::size_t kVersion0ParameterCount = 10;

void CopyPair(const double (&from)[2], double (&to)[2])
{
    to[0] = from[0];
    to[1] = from[1];
}

template <class Archive>
void SerializeCurrentOptical(Archive& archive, Optical& optical)
{
    archive& optical.left& optical.right& optical.top& optical.bottom;
    archive& optical.sensorSizeInMM& optical.retargetSensorSizeA& optical.retargetFilmOffsetA;
    archive& optical.retargetSensorSizeB& optical.retargetFilmOffsetB& optical.projectionCenterInNDC;
}

// Version 0 knew no retarget areas: both take the sensor size, both offsets are zero.
template <class Archive>
void LoadVersion0Optical(Archive& archive, Optical& optical)
{
    archive& optical.left& optical.right& optical.top& optical.bottom;
    archive& optical.sensorSizeInMM& optical.projectionCenterInNDC;
    CopyPair(optical.sensorSizeInMM, optical.retargetSensorSizeA);
    CopyPair(optical.sensorSizeInMM, optical.retargetSensorSizeB);
    optical.retargetFilmOffsetA[0] = optical.retargetFilmOffsetA[1] = 0.0;
    optical.retargetFilmOffsetB[0] = optical.retargetFilmOffsetB[1] = 0.0;
}

// The size pairs a version stored; the others are derived from them afterwards.
int StoredSizePairCount(unsigned int version)
{
    switch (version)
    {
    case 0:
        return 1;
    case 1:
        return 5;
    default:
        // Version 2 stores all six pairs; saving uses this branch too, since it passes the current
        // version.
        return ZuCameraModelParams::kSizePairCount;
    }
}

void CompleteSizePairs(ZuCameraModelParams& params, unsigned int version)
{
    auto& pairs = params.sizePairs;
    if (version == 0)
    {
        // Version 0 stored pair 0 only: pairs 1, 3 and 5 repeat it and pairs 2 and 4 become zero.
        pairs[1] = pairs[3] = pairs[5] = pairs[0];
        pairs[2] = pairs[4] = Eigen::Vector2d::Zero();
    }
    else if (version == 1)
    {
        // Version 1 stored pairs 0 to 4, so only pair 5 is missing and repeats pair 0.
        pairs[5] = pairs[0];
    }
}

// The stored order interleaves the lens values with the other fields; it is a file format.
template <class Archive>
void SerializeModelParams(Archive& archive, ZuCameraModelParams& params, unsigned int version)
{
    auto& lens = params.lensValues;
    archive& params.carriedValue1& params.distortionType& params.resolution& params.carriedValue2;
    // The parameters go through the ParameterArray function below, which carries a class version
    // of its own.
    archive& params.parameters;
    archive& lens[3] & lens[2];
    // StoredSizePairCount and CompleteSizePairs must agree per version: pairs not read here are
    // exactly those filled after loading.
    const int storedPairs = StoredSizePairCount(version);
    for (int i = 0; i < storedPairs; ++i)
    {
        archive& params.sizePairs[i];
    }
    archive& lens[5] & lens[4];
    archive& params.transform;
    archive& lens[1] & lens[0];
}

} // namespace

template <class Archive>
void serialize(Archive& archive, Camera& camera, const unsigned int version)
{
    zu::srz::RequireKnownVersion<Camera>(version, kCameraVersion);
    // The order transform, optics, encoders, model parameters is the layout of the sample.
    archive& camera.transform& camera.optical& camera.lensEncoder& camera.modelParams;
}

template <class Archive>
void serialize(Archive& archive, Transform& transform, const unsigned int version)
{
    zu::srz::RequireKnownVersion<Transform>(version, kTransformVersion);
    archive& transform.translation& transform.rotation;
}

template <class Archive>
void serialize(Archive& archive, Optical& optical, const unsigned int version)
{
    zu::srz::RequireKnownVersion<Optical>(version, kOpticalVersion);
    // The branch exists only in loading instances, so a save always writes the version 1 layout
    // with the retarget areas.
    if constexpr (Archive::is_loading::value)
    {
        if (version == 0)
        {
            LoadVersion0Optical(archive, optical);
            return;
        }
    }
    SerializeCurrentOptical(archive, optical);
}

template <class Archive>
void serialize(Archive& archive, LensEncoder& encoder, const unsigned int version)
{
    zu::srz::RequireKnownVersion<LensEncoder>(version, kLensEncoderVersion);
    archive& encoder.zoom.mappedValue& encoder.zoom.normalized;
    archive& encoder.iris.mappedValue& encoder.iris.normalized;
    archive& encoder.focus.mappedValue& encoder.focus.normalized;
}

template <class Archive>
void serialize(Archive& archive, ZuCameraModelParams& params, const unsigned int version)
{
    zu::srz::RequireKnownVersion<ZuCameraModelParams>(version, kModelParamsVersion);
    SerializeModelParams(archive, params, version);
    if constexpr (Archive::is_loading::value)
    {
        // Runs after reading because the pairs an older version lacked were left untouched by
        // SerializeModelParams.
        CompleteSizePairs(params, version);
    }
}

// A newer block is refused rather than skipped: reading nothing would leave the rest of the archive
// out of step.
template <class Archive>
void serialize(Archive& archive, ParameterArray& parameters, const unsigned int version)
{
    zu::srz::RequireKnownVersion<ParameterArray>(version, kParameterArrayVersion);
    // Version 0 reads ten values and leaves entries 10 to 15 as the object held them; version 1
    // and saves move all 16.
    const std::size_t count = version == 0 ? kVersion0ParameterCount : parameters.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        archive& parameters[i];
    }
}

template <class Archive>
void serialize(Archive& archive, Eigen::Vector2d& vector, const unsigned int version)
{
    zu::srz::RequireKnownVersion<Eigen::Vector2d>(version, kVectorVersion);
    archive& vector.x() & vector.y();
}

template <class Archive>
void serialize(Archive& archive, Eigen::Vector2i& vector, const unsigned int version)
{
    zu::srz::RequireKnownVersion<Eigen::Vector2i>(version, kVectorVersion);
    archive& vector.x() & vector.y();
}

// The templates are defined only in this file, so only these five archive types can link against
// them.
#define ZU_INSTANTIATE_ARCHIVES(Type)                                                                        \
    template void serialize(archive::text_oarchive&, Type&, const unsigned int);                             \
    template void serialize(archive::text_iarchive&, Type&, const unsigned int);                             \
    template void serialize(zu::srz::BoundedTextIArchive&, Type&, const unsigned int);                       \
    template void serialize(zu::srz::CompactOArchive&, Type&, const unsigned int);                           \
    template void serialize(zu::srz::CompactIArchive&, Type&, const unsigned int)

ZU_INSTANTIATE_ARCHIVES(Camera);
ZU_INSTANTIATE_ARCHIVES(Transform);
ZU_INSTANTIATE_ARCHIVES(Optical);
ZU_INSTANTIATE_ARCHIVES(LensEncoder);
ZU_INSTANTIATE_ARCHIVES(ZuCameraModelParams);
ZU_INSTANTIATE_ARCHIVES(ParameterArray);
ZU_INSTANTIATE_ARCHIVES(Eigen::Vector2d);
ZU_INSTANTIATE_ARCHIVES(Eigen::Vector2i);

#undef ZU_INSTANTIATE_ARCHIVES

} // namespace boost::serialization
