// The quick paths of the USD layer against the straightforward forms kept here: numbers laid out through
// strings, time samples in an ordered map, attributes looked up by name per key, the camera read by
// GetCamera at each time of a set of every sample time.
#include "export/outputs/alembic/CameraArchive.h"
#include "export/outputs/usd/CameraSchema.h"
#include "export/outputs/usd/UsdStage.h"
#include "export/outputs/usd/UsdaText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::usd
{
namespace
{

// The number text as it was first written: shortest scientific digits, laid out through strings.
std::string StraightLayOut(std::string_view scientific)
{
    // Input is to_chars scientific text such as 3.0029500162495877e+00 or 1e-05: a lead digit, an
    // optional fraction, then a signed exponent.
    const auto ePosition = scientific.find('e');
    std::string digits;
    // Collects the digits without the point, so 3.0029500162495877 becomes 30029500162495877; the
    // digit count then decides the layout below.
    for (char c : scientific.substr(0, ePosition))
    {
        if (c != '.')
        {
            digits.push_back(c);
        }
    }
    // atoi reads the sign and drops leading zeros, so e+00 gives 0 and e-05 gives -5.
    const int exponent = std::atoi(std::string(scientific.substr(ePosition + 1)).c_str());
    const int count = static_cast<int>(digits.size());
    // Exponents below -6, or 15 and above, use exponent form without a plus sign or padding. So
    // 1.8446744073709552e+19 becomes 1.8446744073709552e19, and a single digit gets no point, as
    // in 1e-07.
    if (exponent < -6 || exponent >= 15)
    {
        std::string text(1, digits[0]);
        if (count > 1)
        {
            text += "." + digits.substr(1);
        }
        return text + "e" + std::to_string(exponent);
    }
    // Negative exponents get leading zeros: 1e-02 has exponent -2, one zero after the point,
    // giving 0.01.
    if (exponent < 0)
    {
        return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    // When every digit falls before the point, zeros pad the end: 1e+05 becomes 100000, and zero,
    // which to_chars gives as 0e+00, stays 0.
    if (count <= exponent + 1)
    {
        return digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    }
    // Otherwise the point goes after exponent + 1 digits, so 30029500162495877 with exponent 0
    // gives 3.0029500162495877.
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<size_t>(exponent + 1));
}

// Serves both float and double. std::fabs keeps the argument's type, so to_chars gives the
// shortest digits for that width and writes 0.01f as 0.01.
template <typename Number>
std::string StraightFormat(Number value)
{
    // Every NaN is written as nan, whatever its sign bit, because the sign is only looked at after
    // this check.
    if (std::isnan(value))
    {
        return "nan";
    }
    // The sign comes from signbit, so -0.0 gives -0, and the digits are formed from the magnitude.
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
    {
        return sign + "inf";
    }
    // Shortest scientific text of a double is far shorter than 64 characters.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return sign + StraightLayOut(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

// Every edge of the layout (each decimal exponent from -330 to 310, one digit and many, both signs,
// zeros, the extremes, NaN and the infinities) and random bit patterns of both widths.
TEST(UsdNumberTextFastPath, EqualsTheTextLaidOutThroughStrings)
{
    // Zeros of both signs, the smallest normal and subnormal values, the extremes and the
    // non-finite values each reach a separate branch.
    std::vector<double> doubles = {0.0,
                                   -0.0,
                                   std::numeric_limits<double>::min(),
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::lowest(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
    // Exponents past the double range underflow to zero or subnormals and overflow to infinity.
    // The 9.999999999999999 mantissa puts digits right below the next power of ten.
    for (int exponent = -330; exponent <= 310; ++exponent)
    {
        for (const double mantissa : {1.0, 1.5, 9.999999999999999, 1.2345678901234567})
        {
            doubles.push_back(mantissa * std::pow(10.0, exponent));
            doubles.push_back(-mantissa * std::pow(10.0, exponent));
        }
    }
    // The seed is fixed so that a failure repeats, and the printed bit pattern identifies the
    // value.
    std::mt19937_64 random(37);
    for (int i = 0; i < 200000; ++i)
    {
        // Arbitrary bit patterns include NaNs of both signs, infinities and subnormals.
        doubles.push_back(std::bit_cast<double>(random()));
    }
    for (const double value : doubles)
    {
        // ASSERT stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(FormatDouble(value), StraightFormat(value)) << std::bit_cast<uint64_t>(value);
        // Narrowing to float checks the float path too, where large doubles become infinity and
        // tiny ones zero.
        ASSERT_EQ(FormatFloat(static_cast<float>(value)), StraightFormat(static_cast<float>(value)))
            << std::bit_cast<uint64_t>(value);
        // A further random 32-bit pattern for each value covers float bit patterns directly, not
        // only those reached by narrowing a double.
        const auto bits = static_cast<uint32_t>(random());
        ASSERT_EQ(FormatFloat(std::bit_cast<float>(bits)), StraightFormat(std::bit_cast<float>(bits)))
            << bits;
    }
}

// Insertions in order, backwards, at random and onto times already held, with upper_bound at and between
// the times, against an ordered map.
TEST(UsdTimeSamplesFastPath, HoldAndFindWhatAnOrderedMapWould)
{
    // Orders cover ascending times, descending times, repeated times, -0.0 against 0.0, and an
    // empty set.
    const std::vector<std::vector<double>> orders = {
        {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {3, 1, 4, 1, 5, 9, 2, 6, 5, 3}, {-0.0, 0.0, -1, 1e300, -1e300}, {}};
    std::mt19937 random(7);
    std::vector<double> shuffled;
    for (int i = 0; i < 500; ++i)
    {
        // Times are multiples of 0.5 below 100, so 500 draws repeat many of the 200 possible
        // times.
        shuffled.push_back(static_cast<double>(random() % 200) * 0.5);
    }
    std::vector<std::vector<double>> cases = orders;
    cases.push_back(shuffled);
    for (const auto& times : cases)
    {
        TimeSamples samples;
        std::map<double, Value> expected;
        for (std::size_t i = 0; i < times.size(); ++i)
        {
            // Both containers take the value i, so at a repeated time the later insertion's value
            // must win.
            samples.insert_or_assign(times[i], static_cast<float>(i));
            expected.insert_or_assign(times[i], static_cast<float>(i));
        }
        ASSERT_EQ(samples.size(), expected.size());
        std::size_t held = 0;
        for (const auto& [time, value] : expected)
        {
            // Bits are compared because std::map treats 0.0 as equal to the -0.0 it already holds
            // and keeps that key, so TimeSamples must keep the first zero's sign too.
            EXPECT_EQ(std::bit_cast<uint64_t>(samples.TimeAt(held)), std::bit_cast<uint64_t>(time));
            EXPECT_EQ(samples.ValueAt(held), value);
            ASSERT_NE(samples.Find<float>(held), nullptr);
            EXPECT_EQ(*samples.Find<float>(held), std::get<float>(value));
            ++held;
        }
        // Quarter steps are exact in binary, so the probes land on held times, between them, and
        // outside both ends. upper_bound returns an index, with size() meaning past the end.
        for (double probe = -2.0; probe <= 101.0; probe += 0.25)
        {
            const std::size_t found = samples.upper_bound(probe);
            const auto wanted = expected.upper_bound(probe);
            EXPECT_EQ(found == samples.size(), wanted == expected.end()) << probe;
            if (found != samples.size() && wanted != expected.end())
            {
                EXPECT_EQ(samples.TimeAt(found), wanted->first) << probe;
            }
        }
    }
}

CameraValue CameraAtKey(int key)
{
    CameraValue camera;
    // The rotation about X grows by 0.1 per key and the translation moves along X. The -0.0 puts a
    // signed zero into every matrix.
    camera.transform = Matrix4d({{{1.0, 0.0, 0.0, 0.0},
                                  {0.0, std::cos(key * 0.1), -std::sin(key * 0.1), 0.0},
                                  {0.0, std::sin(key * 0.1), std::cos(key * 0.1), 0.0},
                                  {key * 0.5, -0.0, 2.0, 1.0}}});
    // Keys divisible by 3, including 0, are orthographic, so the projection token changes between
    // keys.
    camera.projection =
        key % 3 == 0 ? CameraValue::Projection::Orthographic : CameraValue::Projection::Perspective;
    camera.focalLength = 20.0f + static_cast<float>(key);
    camera.horizontalApertureOffset = -0.25f * static_cast<float>(key);
    camera.clippingRange = {0.01f, 1000.0f + static_cast<float>(key)};
    return camera;
}

// The authoring as it was first written: each attribute looked up by name for every key, each sample put
// into an ordered map (what the layer's text shows is compared).
void StraightSetFromCamera(PrimSpec& prim, const CameraValue& camera, double time)
{
    const auto author = [&prim, time](std::string_view name, Value value)
    {
        Attribute& attribute = prim.GetOrCreateAttribute(name, GetValueType(value), Variability::Varying);
        // Copies the held samples into a map, sets this time there, and rebuilds the TimeSamples
        // from scratch in map order. The result therefore never depends on how TimeSamples itself
        // inserts.
        std::map<double, Value> samples;
        for (std::size_t i = 0; i < attribute.timeSamples.size(); ++i)
        {
            samples.emplace(attribute.timeSamples.TimeAt(i), attribute.timeSamples.ValueAt(i));
        }
        samples.insert_or_assign(time, std::move(value));
        attribute.timeSamples = TimeSamples();
        for (auto& [sampleTime, sampleValue] : samples)
        {
            attribute.timeSamples.insert_or_assign(sampleTime, sampleValue);
        }
    };
    // xformOpOrder is uniform and holds only a default, which matches the single line it gets in
    // the layer text.
    Attribute& order = prim.GetOrCreateAttribute("xformOpOrder", ValueType::TokenArray, Variability::Uniform);
    order.defaultValue = TokenArray{Token{"xformOp:transform"}};
    // The product with the identity's inverse is kept rather than the bare matrix. Summing a row's
    // zero terms turns a -0.0 entry into +0, and the compared text shows that sign.
    author("xformOp:transform", (camera.transform * Matrix4d::Identity().GetInverse()).ToValue());
    const bool orthographic = camera.projection == CameraValue::Projection::Orthographic;
    author("projection", Token{orthographic ? "orthographic" : "perspective"});
    author("horizontalAperture", camera.horizontalAperture);
    author("verticalAperture", camera.verticalAperture);
    author("horizontalApertureOffset", camera.horizontalApertureOffset);
    author("verticalApertureOffset", camera.verticalApertureOffset);
    author("focalLength", camera.focalLength);
    author("clippingRange", camera.clippingRange);
    author("clippingPlanes", camera.clippingPlanes);
    author("fStop", camera.fStop);
    author("focusDistance", camera.focusDistance);
}

std::string LayerText(const Stage& stage)
{
    std::ostringstream text;
    WriteUsdaText(stage.GetRootLayer(), text);
    return text.str();
}

// Keys in order, out of order, onto a time already keyed, and with an attribute of its own added to the
// prim between two keys (the kept attribute addresses must be found again).
TEST(UsdCameraSchemaFastPath, AuthorsTheSameLayerAsLookingUpEveryAttributePerKey)
{
    // The orders are ascending, scrambled, and repeated keys whose later sample must replace the
    // earlier one.
    const std::vector<std::vector<int>> keyOrders = {{0, 1, 2, 3, 4}, {4, 2, 0, 3, 1}, {1, 1, 2, 2, 0}};
    for (const bool extraAttribute : {false, true})
    {
        for (const auto& keys : keyOrders)
        {
            Stage fast;
            CameraSchema schema(*fast.DefinePrim("/Cam", "Camera"));
            // Reserves room for every key, repeats included.
            schema.ReserveSamples(keys.size());
            Stage straight;
            PrimSpec& straightPrim = *straight.DefinePrim("/Cam", "Camera");
            for (std::size_t i = 0; i < keys.size(); ++i)
            {
                // Adding aaExtra to both prims between keys changes the attribute set after the
                // schema has located its attributes, and the two layers must still match.
                if (extraAttribute && i == 2)
                {
                    for (PrimSpec* prim : {&schema.GetPrim(), &straightPrim})
                    {
                        prim->GetOrCreateAttribute("aaExtra", ValueType::Float, Variability::Varying)
                            .defaultValue = 1.0f;
                    }
                }
                // The time is twice the key, so repeated keys land on the same time.
                schema.SetFromCamera(CameraAtKey(keys[i]), keys[i] * 2.0);
                StraightSetFromCamera(straightPrim, CameraAtKey(keys[i]), keys[i] * 2.0);
            }
            // The two layers are compared as written text, so the result depends on what the
            // writer prints and not on the order in which each side created its attributes.
            EXPECT_EQ(LayerText(fast), LayerText(straight));
        }
    }
}

void ExpectSameCamera(const CameraValue& actual, const CameraValue& expected, double time)
{
    SCOPED_TRACE(time);
    EXPECT_EQ(actual.transform, expected.transform);
    EXPECT_EQ(actual.projection, expected.projection);
    // Floats are compared by their bits, so a differing zero sign or NaN pattern fails, where ==
    // would call -0 equal to 0 and fail every NaN.
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.horizontalAperture),
              std::bit_cast<uint32_t>(expected.horizontalAperture));
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.verticalAperture),
              std::bit_cast<uint32_t>(expected.verticalAperture));
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.horizontalApertureOffset),
              std::bit_cast<uint32_t>(expected.horizontalApertureOffset));
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.verticalApertureOffset),
              std::bit_cast<uint32_t>(expected.verticalApertureOffset));
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.focalLength), std::bit_cast<uint32_t>(expected.focalLength));
    EXPECT_EQ(actual.clippingRange, expected.clippingRange);
    EXPECT_EQ(actual.clippingPlanes, expected.clippingPlanes);
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.fStop), std::bit_cast<uint32_t>(expected.fStop));
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.focusDistance), std::bit_cast<uint32_t>(expected.focusDistance));
}

// A prim whose attributes are keyed at different times, one with a default value only, one missing, one
// holding a value of another type than the schema reads.
Stage IrregularStage()
{
    Stage stage;
    PrimSpec& prim = *stage.DefinePrim("/Cam", "Camera");
    CameraSchema schema(prim);
    // The schema keys every camera attribute at 2, 5 and 9.
    for (const int key : {2, 5, 9})
    {
        schema.SetFromCamera(CameraAtKey(key), key);
    }
    // The extra focalLength samples at 1, 7.5 and 12 fall before, between and after the schema
    // keys.
    for (const double time : {1.0, 7.5, 12.0})
    {
        prim.GetOrCreateAttribute("focalLength", ValueType::Float, Variability::Varying)
            .timeSamples.insert_or_assign(time, 100.0f + static_cast<float>(time));
    }
    // fStop is left with an empty sample set and only a default of 2.8.
    prim.GetOrCreateAttribute("fStop", ValueType::Float, Variability::Varying).timeSamples = TimeSamples();
    prim.GetOrCreateAttribute("fStop", ValueType::Float, Variability::Varying).defaultValue = 2.8f;
    // A token sample at 6 gives verticalAperture a value of a type other than the float the schema
    // reads.
    prim.GetOrCreateAttribute("verticalAperture", ValueType::Float, Variability::Varying)
        .timeSamples.insert_or_assign(6.0, Token{"not a number"});
    return stage;
}

TEST(UsdCameraSampleCursorFastPath, ReadsWhatGetCameraReadsAtEveryTime)
{
    Stage stage = IrregularStage();
    PrimSpec& prim = stage.GetRootLayer().rootPrims.front();
    const CameraSchema schema(prim);
    CameraSampleCursor cursor(prim);
    // Half steps from -1 to 14 reach before the first sample, exactly at each one, between them
    // and past the last. Time only rises, so the cursor is checked moving forward only.
    for (double time = -1.0; time <= 14.0; time += 0.5)
    {
        ExpectSameCamera(cursor.CameraAt(time), schema.GetCamera(time), time);
    }
}

// The Alembic input as it was first built: a copy of the prim, a set of every sample time, GetCamera at
// each.
TEST(UsdCameraSampleCursorFastPath, AlembicKeysEqualThoseReadFromACopyOfThePrim)
{
    Stage stage = IrregularStage();
    // A separate copy of the prim feeds GetCamera, while CameraArchiveInputFromLayer reads the
    // stage's own layer.
    PrimSpec copy = stage.GetRootLayer().rootPrims.front();
    const CameraSchema schema(copy);
    // The union of all sample times is 2, 5 and 9 from the schema, 1, 7.5 and 12 from focalLength,
    // and 6 from the token sample, seven times in all; fStop adds none.
    std::set<double> times;
    for (const Attribute& attribute : copy.GetAttributes())
    {
        for (const double time : attribute.timeSamples.Times())
        {
            times.insert(time);
        }
    }

    const auto input = dlvo::exporter::alembic::CameraArchiveInputFromLayer(stage.GetRootLayer());
    ASSERT_TRUE(input);
    // There is one Alembic key for each distinct sample time of any attribute, in the ascending
    // order in which the set iterates.
    ASSERT_EQ(input->keys.size(), times.size());
    auto key = input->keys.begin();
    for (const double time : times)
    {
        const CameraValue camera = schema.GetCamera(time);
        EXPECT_EQ(key->timeCode, time);
        EXPECT_EQ(key->transform, camera.transform.ToValue());
        EXPECT_EQ(key->focalLength, camera.focalLength);
        EXPECT_EQ(key->verticalAperture, camera.verticalAperture);
        EXPECT_EQ(key->horizontalApertureOffset, camera.horizontalApertureOffset);
        EXPECT_EQ(key->fStop, camera.fStop);
        EXPECT_EQ(key->nearClippingPlane, camera.clippingRange[0]);
        EXPECT_EQ(key->farClippingPlane, camera.clippingRange[1]);
        // The Alembic key holds the projection as its token text.
        EXPECT_EQ(key->projection, camera.projection == CameraValue::Projection::Orthographic
                                       ? "orthographic"
                                       : "perspective");
        ++key;
    }
}

} // namespace
} // namespace zu::dlvo::exporter::usd
