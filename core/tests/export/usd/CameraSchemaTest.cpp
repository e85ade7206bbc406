/*
 * Checks CameraSchema on a prim defined in an in-memory Stage. It covers the fallback camera read
 * from an unauthored prim, and the names, variability and samples that SetFromCamera authors. It
 * checks that GetCamera holds the latest sample at or before the time rather than interpolating.
 * It also checks the path rules of Stage::DefinePrim. The fixture gives each test a fresh stage
 * with one Camera prim at /Cam.
 */
#include "export/outputs/usd/CameraSchema.h"
#include "export/outputs/usd/UsdStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zu::dlvo::exporter::usd
{
namespace
{

class CameraSchemaTest : public ::testing::Test
{
protected:
    Stage stage;
    // Members are built in declaration order, so the stage exists before its prim is dereferenced
    // here. DefinePrim must not return null for "/Cam".
    CameraSchema camera{*stage.DefinePrim("/Cam", "Camera")};
};

TEST_F(CameraSchemaTest, UnauthoredPrimGivesTheFallbackCamera)
{
    // Nothing is authored, so any time gives the fallback camera: the identity transform, a focal
    // length of 50 and a vertical aperture of 15.2908.
    const CameraValue value = camera.GetCamera(12.0);
    EXPECT_EQ(value.transform, Matrix4d::Identity());
    EXPECT_EQ(value.focalLength, 50.0f);
    EXPECT_EQ(value.verticalAperture, 15.2908f);
}

TEST_F(CameraSchemaTest, AuthorsEveryAttributeInTheLayersOrder)
{
    CameraValue value;
    value.focalLength = 35.0f;
    camera.SetFromCamera(value, 3.0);

    std::vector<std::string> names;
    for (const Attribute& attribute : camera.GetPrim().GetAttributes())
    {
        names.push_back(attribute.name);
    }
    // The names run alphabetically ignoring case: focusDistance comes before fStop, and
    // xformOp:transform before xformOpOrder.
    const std::vector<std::string> expected = {"clippingPlanes",
                                               "clippingRange",
                                               "focalLength",
                                               "focusDistance",
                                               "fStop",
                                               "horizontalAperture",
                                               "horizontalApertureOffset",
                                               "projection",
                                               "verticalAperture",
                                               "verticalApertureOffset",
                                               "xformOp:transform",
                                               "xformOpOrder"};
    EXPECT_EQ(names, expected);

    const Attribute* order = camera.GetPrim().FindAttribute("xformOpOrder");
    ASSERT_NE(order, nullptr);
    // xformOpOrder is uniform. It is stored as a default value holding the single op name, never
    // as a time sample.
    EXPECT_EQ(order->variability, Variability::Uniform);
    EXPECT_TRUE(order->timeSamples.empty());
    EXPECT_EQ(order->defaultValue, Value(TokenArray{Token{"xformOp:transform"}}));

    const Attribute* transform = camera.GetPrim().FindAttribute("xformOp:transform");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->type, ValueType::Matrix4d);
    // One SetFromCamera call at time 3 gives exactly one transform sample.
    EXPECT_EQ(transform->timeSamples.size(), 1u);
}

TEST_F(CameraSchemaTest, ReadsTheSampleAtOrBeforeTheTime)
{
    CameraValue first;
    first.focalLength = 20.0f;
    CameraValue second;
    second.focalLength = 40.0f;
    camera.SetFromCamera(first, 10.0);
    camera.SetFromCamera(second, 20.0);

    // There is no interpolation. At 15 the value stays 20 instead of 30, and times past the last
    // sample keep 40.
    EXPECT_EQ(camera.GetCamera(5.0).focalLength, 20.0f); // before the first: the first
    EXPECT_EQ(camera.GetCamera(10.0).focalLength, 20.0f);
    EXPECT_EQ(camera.GetCamera(15.0).focalLength, 20.0f); // held
    EXPECT_EQ(camera.GetCamera(20.0).focalLength, 40.0f);
    EXPECT_EQ(camera.GetCamera(99.0).focalLength, 40.0f);
}

TEST(UsdStage, DefinePrimTakesOneRootPrimPath)
{
    Stage stage;
    // Only a single-level absolute path is taken. Empty, "/" and nested paths give null.
    EXPECT_EQ(stage.DefinePrim("", "Camera"), nullptr);
    EXPECT_EQ(stage.DefinePrim("/", "Camera"), nullptr);
    EXPECT_EQ(stage.DefinePrim("/a/b", "Camera"), nullptr);
    PrimSpec* prim = stage.DefinePrim("/a", "Camera");
    ASSERT_NE(prim, nullptr);
    // Defining the same path again returns the existing prim, not a second one.
    EXPECT_EQ(stage.DefinePrim("/a", "Camera"), prim);
    stage.DefinePrim("/b", "Camera");
    // The pointer from DefinePrim must survive later additions to the stage.
    EXPECT_EQ(prim->GetName(), "a"); // still valid after another prim was added
}

} // namespace
} // namespace zu::dlvo::exporter::usd
