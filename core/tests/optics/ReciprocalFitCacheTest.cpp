// The cache of reciprocal fits shared by the outputs of a camera track: one fit per lens state however
// many threads ask for it at once, no more states kept than its room, and the warnings of a state's fit
// logged once.
#include "optics/ReciprocalFitCache.h"
#include "TestCameras.h"
#include "optics/ZuCameraModelWrapper.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zu::optics
{
namespace
{

using utility::geometry::Camera;

// A pixel-table lens whose first coefficient tells the states apart.
Camera LensState(double k1)
{
    return testing::MakeTestCamera(12, {k1, -0.01});
}

TEST(ReciprocalFitCache, ThreadsAskingForOneStateAtOnceShareOneFit)
{
    ReciprocalFitCache fits;
    const Camera states[] = {LensState(0.03), LensState(0.04)};
    std::vector<std::vector<double>> undistort(64);
    tbb::parallel_for(std::size_t{0}, undistort.size(),
                      [&](std::size_t i)
                      {
                          const auto wrapper = ZuCameraModelWrapper::CreateFromCamera(states[i % 2], &fits);
                          undistort[i] = wrapper->GetUndistortParameters();
                      });
    EXPECT_EQ(fits.FitCount(), 2u);
    EXPECT_EQ(fits.KeptCount(), 2u);
    for (std::size_t i = 0; i < undistort.size(); ++i)
    {
        EXPECT_EQ(undistort[i],
                  ZuCameraModelWrapper::CreateFromCamera(states[i % 2])->GetUndistortParameters())
            << i;
    }
}

TEST(ReciprocalFitCache, StatesBeyondItsRoomAreFittedEachTime)
{
    struct Case
    {
        std::size_t capacity;
        std::size_t fits;
        std::size_t kept;
    };
    // States A B A B: with room for one, A is kept and B fitted each time.
    for (const Case c : {Case{0, 4, 0}, Case{1, 3, 1}, Case{2, 2, 2}})
    {
        ReciprocalFitCache fits(c.capacity);
        for (const double k1 : {0.03, 0.04, 0.03, 0.04})
        {
            const auto cached = ZuCameraModelWrapper::CreateFromCamera(LensState(k1), &fits);
            EXPECT_EQ(cached->GetUndistortParameters(),
                      ZuCameraModelWrapper::CreateFromCamera(LensState(k1))->GetUndistortParameters());
        }
        EXPECT_EQ(fits.FitCount(), c.fits) << c.capacity;
        EXPECT_EQ(fits.KeptCount(), c.kept) << c.capacity;
    }
}

// A state whose image area lies past the sensor's edge (by `offset` metres): its fit falls back to the
// whole sensor and warns.
Camera AreaOffTheSensor(double offset)
{
    Camera camera = LensState(0.03);
    camera.modelParams.sizePairs[4] = {offset, 0.0};
    return camera;
}

// States D1 D2 D1 D1 D2 and a sound one: two warnings, whether the cache keeps the states or fits them
// again, and every model as fitted for itself.
TEST(ReciprocalFitCache, AStatesWarningIsLoggedOnceHoweverOftenItIsAskedFor)
{
    const Camera states[] = {AreaOffTheSensor(0.05), AreaOffTheSensor(0.06), AreaOffTheSensor(0.05),
                             AreaOffTheSensor(0.05), AreaOffTheSensor(0.06), LensState(0.03)};
    std::vector<std::vector<double>> fresh;
    for (const Camera& state : states)
    {
        fresh.push_back(ZuCameraModelWrapper::CreateFromCamera(state)->GetUndistortParameters());
    }
    for (const std::size_t capacity : {std::size_t{0}, std::size_t{1}, ReciprocalFitCache::kDefaultCapacity})
    {
        ReciprocalFitCache fits(capacity);
        const zu::testing::LogCapture log;
        for (std::size_t i = 0; i < std::size(states); ++i)
        {
            EXPECT_EQ(ZuCameraModelWrapper::CreateFromCamera(states[i], &fits)->GetUndistortParameters(),
                      fresh[i])
                << capacity << " " << i;
        }
        const std::vector<std::string> lines = log.Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line)
                                {
                                    return line.starts_with("WARNING : ComputeReciprocal : The image area") &&
                                           line.ends_with("they are fitted over the whole sensor");
                                }),
                  2)
            << capacity;
        EXPECT_EQ(lines.size(), 2u) << capacity;
        EXPECT_EQ(fits.ToldCount(), 2u) << capacity;
    }
}

// Equal as numbers, not as bits: another state.
TEST(ReciprocalFitCache, KeysAreTheBitsOfTheInputs)
{
    Camera negativeZero = LensState(0.03);
    negativeZero.modelParams.parameters[6] = -0.0;
    EXPECT_NE(ReciprocalFitCache::KeyOf(negativeZero), ReciprocalFitCache::KeyOf(LensState(0.03)));
    Camera moved = LensState(0.03);
    moved.transform.translation[0] = 7.0;
    moved.modelParams.transform.translation[0] = 7.0;
    EXPECT_EQ(ReciprocalFitCache::KeyOf(moved), ReciprocalFitCache::KeyOf(LensState(0.03)));
    Camera otherSensor = LensState(0.03);
    otherSensor.optical.sensorSizeInMM[0] = 30.0;
    EXPECT_NE(ReciprocalFitCache::KeyOf(otherSensor), ReciprocalFitCache::KeyOf(LensState(0.03)));
}

} // namespace
} // namespace zu::optics
