/*
 * Checks that camera text archives written in older layouts load into the current Camera through
 * LoadText. Mirror structs in namespace legacy write each older item order and class version.
 * MirrorText turns a mirror into archive text, and each test loads that text into a camera
 * prefilled with marker values. That way a test sees which fields an older version sets, which it
 * spreads to other slots, and which it leaves untouched. ExpectLensValuesInStep confirms that lens
 * values written out of order end up back at their own indexes.
 */
#include "CameraTexts.h"
#include "zu/testing/LogCapture.h"

#include <boost/archive/text_oarchive.hpp>

#include <gtest/gtest.h>

#include <sstream>

// Mirrors of older archive versions, with the item order those versions wrote. Archives of these types
// carry no type names, so their text loads into the real camera.
namespace legacy
{

using zu::utility::geometry::LensEncoder;
using zu::utility::geometry::Optical;
using zu::utility::geometry::Transform;

// Version 0 of the optical part holds only the frustum edges, the sensor and the centre, with no
// retarget sizes or film offsets.
struct OpticalV0
{
    double left = -0.5, right = 0.5, top = -0.25, bottom = 0.25;
    double sensor[2] = {36.0, 24.0};
    double centre[2] = {0.5, 0.5};

    template <class Archive>
    void serialize(Archive& archive, unsigned int)
    {
        archive& left& right& top& bottom& sensor& centre;
    }
};

// Writes Count doubles one at a time. The BOOST_CLASS_VERSION lines below mark the 10-value block
// as version 0 and the 16-value block as version 1.
template <int Count>
struct ParameterBlock
{
    double values[Count] = {};

    template <class Archive>
    void serialize(Archive& archive, unsigned int)
    {
        for (double& value : values)
        {
            archive& value;
        }
    }
};

template <int PairCount, class Parameters>
struct ModelParamsMirror
{
    // carried1 and carried2 are written as stored and are not checked by these tests.
    int32_t carried1 = 0, type = 12;
    Eigen::Vector2i resolution{1920, 1080};
    int32_t carried2 = 0;
    Parameters parameters;
    // These values are written out of index order (see serialize below), so the reader must return
    // each one to its own index.
    double lens[6] = {10.0, 0.1, 20.0, 0.2, 30.0, 0.3};
    // The older versions hold 1, 5 and 6 size pairs.
    Eigen::Vector2d pairs[PairCount];
    Transform transform;

    // Eigen vectors are not initialized by default, so the pairs are zeroed to keep the archive
    // text fixed.
    ModelParamsMirror()
    {
        for (auto& pair : pairs)
        {
            pair.setZero();
        }
    }

    template <class Archive>
    void serialize(Archive& archive, unsigned int)
    {
        // lens[3] and lens[2] come before the pairs; lens[5], lens[4], the transform, lens[1] and
        // lens[0] come after them.
        archive& carried1& type& resolution& carried2& parameters& lens[3] & lens[2];
        for (auto& pair : pairs)
        {
            archive& pair;
        }
        archive& lens[5] & lens[4] & transform& lens[1] & lens[0];
    }
};

// Uses the real types for the parts a test does not vary, in the order transform, optical, lens
// encoder, model parameters.
template <class OpticalPart, class ModelPart>
struct CameraMirror
{
    Transform transform;
    OpticalPart optical;
    LensEncoder lensEncoder;
    ModelPart modelParams;

    template <class Archive>
    void serialize(Archive& archive, unsigned int)
    {
        archive& transform& optical& lensEncoder& modelParams;
    }
};

using ParametersV0 = ParameterBlock<10>;
using ParametersV1 = ParameterBlock<16>;
using ModelParamsV0 = ModelParamsMirror<1, ParametersV1>;
using ModelParamsV1 = ModelParamsMirror<5, ParametersV1>;
using ModelParamsV2 = ModelParamsMirror<6, ParametersV1>;
using ModelParamsV2WithOldParameters = ModelParamsMirror<6, ParametersV0>;

} // namespace legacy

// These versions are written into the text, and the reader chooses a layout from them. Both
// version-2 model mirrors carry the same version and differ only in their parameter block.
BOOST_CLASS_VERSION(legacy::OpticalV0, 0)
BOOST_CLASS_VERSION(legacy::ParametersV0, 0)
BOOST_CLASS_VERSION(legacy::ParametersV1, 1)
BOOST_CLASS_VERSION(legacy::ModelParamsV0, 0)
BOOST_CLASS_VERSION(legacy::ModelParamsV1, 1)
BOOST_CLASS_VERSION(legacy::ModelParamsV2, 2)
BOOST_CLASS_VERSION(legacy::ModelParamsV2WithOldParameters, 2)

namespace zu::utility::geometry::testing
{
namespace
{

template <class Mirror>
std::string MirrorText(const Mirror& mirror)
{
    std::ostringstream stream;
    {
        boost::archive::text_oarchive archive(stream);
        archive << mirror;
    }
    return stream.str();
}

// Every field that older versions leave alone holds a value, so that a load that skips it shows.
Camera PrefilledCamera()
{
    Camera camera;
    camera.optical.retargetSensorSizeA[0] = 99.0;
    camera.optical.retargetFilmOffsetA[1] = 99.0;
    camera.optical.retargetFilmOffsetB[0] = 99.0;
    for (auto& pair : camera.modelParams.sizePairs)
    {
        pair = {99.0, 99.0};
    }
    // Each parameter gets 100 + i, so a kept value shows its index; for example, parameters[10]
    // holds 110.
    for (std::size_t i = 0; i < camera.modelParams.parameters.size(); ++i)
    {
        camera.modelParams.parameters[i] = 100.0 + static_cast<double>(i);
    }
    return camera;
}

void ExpectLensValuesInStep(const Camera& camera)
{
    // The same six values as the mirror's defaults, in index order.
    const std::array<double, 6> expected{10.0, 0.1, 20.0, 0.2, 30.0, 0.3};
    EXPECT_EQ(camera.modelParams.lensValues, expected);
}

TEST(LegacyCameraArchive, OpticalVersion0TakesTheSensorAsBothRetargetSizes)
{
    legacy::CameraMirror<legacy::OpticalV0, legacy::ModelParamsV2> mirror;
    zu::testing::LogCapture logs;
    Camera camera = PrefilledCamera();
    ASSERT_TRUE(LoadText(MirrorText(mirror), camera));
    // A valid older layout loads without any log.
    EXPECT_TRUE(logs.Records().empty());

    const Optical& optical = camera.optical;
    EXPECT_EQ(optical.bottom, 0.25);
    EXPECT_EQ(optical.projectionCenterInNDC[1], 0.5);
    // Version 0 has no retarget sizes, so both retarget sizes A and B take the sensor size 36 x
    // 24.
    EXPECT_EQ(optical.retargetSensorSizeA[0], 36.0);
    EXPECT_EQ(optical.retargetSensorSizeA[1], 24.0);
    EXPECT_EQ(optical.retargetSensorSizeB[0], 36.0);
    EXPECT_EQ(optical.retargetSensorSizeB[1], 24.0);
    // The 99 markers come back as 0, so the load resets the film offsets rather than leaving them
    // as they were.
    EXPECT_EQ(optical.retargetFilmOffsetA[1], 0.0);
    EXPECT_EQ(optical.retargetFilmOffsetB[0], 0.0);
    ExpectLensValuesInStep(camera);
}

TEST(LegacyCameraArchive, ModelParamsVersion0SpreadsItsOnePair)
{
    legacy::CameraMirror<Optical, legacy::ModelParamsV0> mirror;
    // Version 0 writes only this one pair.
    mirror.modelParams.pairs[0] = {0.036, 0.024};
    Camera camera = PrefilledCamera();
    ASSERT_TRUE(LoadText(MirrorText(mirror), camera));

    const Eigen::Vector2d pair(0.036, 0.024);
    const Eigen::Vector2d zero = Eigen::Vector2d::Zero();
    const auto& pairs = camera.modelParams.sizePairs;
    EXPECT_EQ(pairs[0], pair);
    // The single pair fills slots 0, 1, 3 and 5; slots 2 and 4 are zeroed instead of keeping the
    // 99 marker.
    EXPECT_EQ(pairs[1], pair);
    EXPECT_EQ(pairs[2], zero);
    EXPECT_EQ(pairs[3], pair);
    EXPECT_EQ(pairs[4], zero);
    EXPECT_EQ(pairs[5], pair);
    ExpectLensValuesInStep(camera);
}

TEST(LegacyCameraArchive, ModelParamsVersion1TakesTheFirstPairAsTheSixth)
{
    legacy::CameraMirror<Optical, legacy::ModelParamsV1> mirror;
    for (int i = 0; i < 5; ++i)
    {
        // Pair i is (1 + i, 2 + i), so the fifth pair is (5, 6).
        mirror.modelParams.pairs[i] = {1.0 + i, 2.0 + i};
    }
    Camera camera = PrefilledCamera();
    ASSERT_TRUE(LoadText(MirrorText(mirror), camera));

    EXPECT_EQ(camera.modelParams.sizePairs[4], Eigen::Vector2d(5.0, 6.0));
    // The first pair (1, 2) also fills the sixth slot, which version 1 does not write.
    EXPECT_EQ(camera.modelParams.sizePairs[5], Eigen::Vector2d(1.0, 2.0));
    ExpectLensValuesInStep(camera);
}

TEST(LegacyCameraArchive, ParameterArrayVersion0SetsTenAndKeepsTheLastSix)
{
    legacy::CameraMirror<Optical, legacy::ModelParamsV2WithOldParameters> mirror;
    for (int i = 0; i < 10; ++i)
    {
        mirror.modelParams.parameters.values[i] = 0.5 * i;
    }
    Camera camera = PrefilledCamera();
    ASSERT_TRUE(LoadText(MirrorText(mirror), camera));

    const auto& parameters = camera.modelParams.parameters;
    EXPECT_EQ(parameters[0], 0.0);
    // The ten written values 0, 0.5, ..., 4.5 land at indexes 0 to 9.
    EXPECT_EQ(parameters[9], 4.5);
    // Indexes 10 to 15 keep the prefilled 110 to 115.
    EXPECT_EQ(parameters[10], 110.0);
    EXPECT_EQ(parameters[15], 115.0);
    ExpectLensValuesInStep(camera);
}

} // namespace
} // namespace zu::utility::geometry::testing
