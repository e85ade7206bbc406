/*
 * Holds the expected USDA text of the reference camera stage for 1, 2, 3 and 10 records, which the
 * tests compare byte for byte with what the writer produces. Every text has the same frame: layer
 * metadata with startTimeCode fixed at 900000, endTimeCode at 900000 + N - 1 and framesPerSecond
 * 25, then one Camera prim whose attributes each hold one time sample per record. Only
 * xformOp:transform changes from key to key, while every optical value repeats. xformOpOrder is a
 * uniform default with no samples. Samples at the same time code are identical across the texts,
 * so a change to how one record is written has to be made in all four.
 */
#pragma once

#include <string_view>

// The text layers that USD itself writes for the reference camera stages (camera-N.usda: records
// 900000 + i, i < N, of zu::testing::ReferenceCamera at 25 fps). Each ends with "}\n\n".
namespace zu::dlvo::exporter::usd::testing
{

// With one record, the start and end time codes both fall on 900000 and the stage is still
// written. Attributes appear in name order with fStop after focusDistance, so the order is not
// plain byte order, which would put the capital S first. Floats are written in their shortest
// float form (0.01, not its double expansion) and doubles in their shortest round-trip digits. A
// value whose decimal exponent is below -6, such as 1.2246467991473532e-16, takes exponent form
// with no plus sign or padding. Matrix rows follow one another, and the last row holds the
// translation.
inline constexpr std::string_view kReferenceCamera1 = R"usda(#usda 1.0
(
    doc = "Gallomir Orbalune Camera USD Export"
    endTimeCode = 900000
    framesPerSecond = 25
    startTimeCode = 900000
    upAxis = "Y"
)

def Camera "GallomirCamera" (
    "Gallomir Orbalune Data (Transform, Optical)"
)
{
    float4[] clippingPlanes.timeSamples = {
        900000: [],
    }
    float2 clippingRange.timeSamples = {
        900000: (0.01, 100000),
    }
    float focalLength.timeSamples = {
        900000: 35,
    }
    float focusDistance.timeSamples = {
        900000: 0,
    }
    float fStop.timeSamples = {
        900000: 0,
    }
    float horizontalAperture.timeSamples = {
        900000: 36,
    }
    float horizontalApertureOffset.timeSamples = {
        900000: 0,
    }
    token projection.timeSamples = {
        900000: "perspective",
    }
    float verticalAperture.timeSamples = {
        900000: 24,
    }
    float verticalApertureOffset.timeSamples = {
        900000: 0,
    }
    matrix4d xformOp:transform.timeSamples = {
        900000: ( (1, 0, 0, 0), (0, -1, 1.2246467991473532e-16, 0), (0, 1.2246467991473532e-16, -1, 0), (-0.5, -1.6, 3, 1) ),
    }
    uniform token[] xformOpOrder = ["xformOp:transform"]
}

)usda";

// Adds the key 900001 to every attribute, so endTimeCode becomes 900001. The 900000 samples are
// the same text as in the one-record stage, so a record's sample does not depend on how many
// records follow it. Even the constant optical values are repeated at each key rather than written
// once as a default. Tiny entries like 1.925929944387236e-34 keep all their shortest digits.
inline constexpr std::string_view kReferenceCamera2 = R"usda(#usda 1.0
(
    doc = "Gallomir Orbalune Camera USD Export"
    endTimeCode = 900001
    framesPerSecond = 25
    startTimeCode = 900000
    upAxis = "Y"
)

def Camera "GallomirCamera" (
    "Gallomir Orbalune Data (Transform, Optical)"
)
{
    float4[] clippingPlanes.timeSamples = {
        900000: [],
        900001: [],
    }
    float2 clippingRange.timeSamples = {
        900000: (0.01, 100000),
        900001: (0.01, 100000),
    }
    float focalLength.timeSamples = {
        900000: 35,
        900001: 35,
    }
    float focusDistance.timeSamples = {
        900000: 0,
        900001: 0,
    }
    float fStop.timeSamples = {
        900000: 0,
        900001: 0,
    }
    float horizontalAperture.timeSamples = {
        900000: 36,
        900001: 36,
    }
    float horizontalApertureOffset.timeSamples = {
        900000: 0,
        900001: 0,
    }
    token projection.timeSamples = {
        900000: "perspective",
        900001: "perspective",
    }
    float verticalAperture.timeSamples = {
        900000: 24,
        900001: 24,
    }
    float verticalApertureOffset.timeSamples = {
        900000: 0,
        900001: 0,
    }
    matrix4d xformOp:transform.timeSamples = {
        900000: ( (1, 0, 0, 0), (0, -1, 1.2246467991473532e-16, 0), (0, 1.2246467991473532e-16, -1, 0), (-0.5, -1.6, 3, 1) ),
        900001: ( (0.9999500004166653, 1.925929944387236e-34, -0.009999833334166664, 0), (1.224626388469421e-18, -1, 1.2245855673176636e-16, 0), (-0.009999833334166664, 1.2246467991473532e-16, -0.9999500004166653, 0), (-0.47999499987666755, -1.6, 3.0029500162495877, 1) ),
    }
    uniform token[] xformOpOrder = ["xformOp:transform"]
}

)usda";

// Three keys, 900000 to 900002, and the first two samples of every attribute match the two-record
// text character for character. In the 900002 matrix some entries print as a bare 0 where the
// 900001 matrix carries tiny nonzero values. So zero is written as 0, with no point or exponent,
// while any nonzero value keeps its digits however small.
inline constexpr std::string_view kReferenceCamera3 = R"usda(#usda 1.0
(
    doc = "Gallomir Orbalune Camera USD Export"
    endTimeCode = 900002
    framesPerSecond = 25
    startTimeCode = 900000
    upAxis = "Y"
)

def Camera "GallomirCamera" (
    "Gallomir Orbalune Data (Transform, Optical)"
)
{
    float4[] clippingPlanes.timeSamples = {
        900000: [],
        900001: [],
        900002: [],
    }
    float2 clippingRange.timeSamples = {
        900000: (0.01, 100000),
        900001: (0.01, 100000),
        900002: (0.01, 100000),
    }
    float focalLength.timeSamples = {
        900000: 35,
        900001: 35,
        900002: 35,
    }
    float focusDistance.timeSamples = {
        900000: 0,
        900001: 0,
        900002: 0,
    }
    float fStop.timeSamples = {
        900000: 0,
        900001: 0,
        900002: 0,
    }
    float horizontalAperture.timeSamples = {
        900000: 36,
        900001: 36,
        900002: 36,
    }
    float horizontalApertureOffset.timeSamples = {
        900000: 0,
        900001: 0,
        900002: 0,
    }
    token projection.timeSamples = {
        900000: "perspective",
        900001: "perspective",
        900002: "perspective",
    }
    float verticalAperture.timeSamples = {
        900000: 24,
        900001: 24,
        900002: 24,
    }
    float verticalApertureOffset.timeSamples = {
        900000: 0,
        900001: 0,
        900002: 0,
    }
    matrix4d xformOp:transform.timeSamples = {
        900000: ( (1, 0, 0, 0), (0, -1, 1.2246467991473532e-16, 0), (0, 1.2246467991473532e-16, -1, 0), (-0.5, -1.6, 3, 1) ),
        900001: ( (0.9999500004166653, 1.925929944387236e-34, -0.009999833334166664, 0), (1.224626388469421e-18, -1, 1.2245855673176636e-16, 0), (-0.009999833334166664, 1.2246467991473532e-16, -0.9999500004166653, 0), (-0.47999499987666755, -1.6, 3.0029500162495877, 1) ),
        900002: ( (0.9998000066665778, 0, -0.01999866669333308, 0), (2.449130315320514e-18, -1, 1.2244018779517268e-16, 0), (-0.01999866669333308, 1.2246467991473532e-16, -0.9998000066665778, 0), (-0.45997999805339457, -1.6, 3.0058001266536, 1) ),
    }
    uniform token[] xformOpOrder = ["xformOp:transform"]
}

)usda";

// Ten keys, from 900000 to 900009, where endTimeCode is 900000 + 10 - 1. The first three samples
// of each attribute repeat the three-record text. The translation row shows -1.6000000000000003
// and -1.5999999999999999 next to a plain -1.6, so each double is written with its full shortest
// round-trip digits rather than a rounded display. A writer that trims digits would break this
// comparison first. Samples stay in ascending time order within every attribute.
inline constexpr std::string_view kReferenceCamera10 = R"usda(#usda 1.0
(
    doc = "Gallomir Orbalune Camera USD Export"
    endTimeCode = 900009
    framesPerSecond = 25
    startTimeCode = 900000
    upAxis = "Y"
)

def Camera "GallomirCamera" (
    "Gallomir Orbalune Data (Transform, Optical)"
)
{
    float4[] clippingPlanes.timeSamples = {
        900000: [],
        900001: [],
        900002: [],
        900003: [],
        900004: [],
        900005: [],
        900006: [],
        900007: [],
        900008: [],
        900009: [],
    }
    float2 clippingRange.timeSamples = {
        900000: (0.01, 100000),
        900001: (0.01, 100000),
        900002: (0.01, 100000),
        900003: (0.01, 100000),
        900004: (0.01, 100000),
        900005: (0.01, 100000),
        900006: (0.01, 100000),
        900007: (0.01, 100000),
        900008: (0.01, 100000),
        900009: (0.01, 100000),
    }
    float focalLength.timeSamples = {
        900000: 35,
        900001: 35,
        900002: 35,
        900003: 35,
        900004: 35,
        900005: 35,
        900006: 35,
        900007: 35,
        900008: 35,
        900009: 35,
    }
    float focusDistance.timeSamples = {
        900000: 0,
        900001: 0,
        900002: 0,
        900003: 0,
        900004: 0,
        900005: 0,
        900006: 0,
        900007: 0,
        900008: 0,
        900009: 0,
    }
    float fStop.timeSamples = {
        900000: 0,
        900001: 0,
        900002: 0,
        900003: 0,
        900004: 0,
        900005: 0,
        900006: 0,
        900007: 0,
        900008: 0,
        900009: 0,
    }
    float horizontalAperture.timeSamples = {
        900000: 36,
        900001: 36,
        900002: 36,
        900003: 36,
        900004: 36,
        900005: 36,
        900006: 36,
        900007: 36,
        900008: 36,
        900009: 36,
    }
    float horizontalApertureOffset.timeSamples = {
        900000: 0,
        900001: 0,
        900002: 0,
        900003: 0,
        900004: 0,
        900005: 0,
        900006: 0,
        900007: 0,
        900008: 0,
        900009: 0,
    }
    token projection.timeSamples = {
        900000: "perspective",
        900001: "perspective",
        900002: "perspective",
        900003: "perspective",
        900004: "perspective",
        900005: "perspective",
        900006: "perspective",
        900007: "perspective",
        900008: "perspective",
        900009: "perspective",
    }
    float verticalAperture.timeSamples = {
        900000: 24,
        900001: 24,
        900002: 24,
        900003: 24,
        900004: 24,
        900005: 24,
        900006: 24,
        900007: 24,
        900008: 24,
        900009: 24,
    }
    float verticalApertureOffset.timeSamples = {
        900000: 0,
        900001: 0,
        900002: 0,
        900003: 0,
        900004: 0,
        900005: 0,
        900006: 0,
        900007: 0,
        900008: 0,
        900009: 0,
    }
    matrix4d xformOp:transform.timeSamples = {
        900000: ( (1, 0, 0, 0), (0, -1, 1.2246467991473532e-16, 0), (0, 1.2246467991473532e-16, -1, 0), (-0.5, -1.6, 3, 1) ),
        900001: ( (0.9999500004166653, 1.925929944387236e-34, -0.009999833334166664, 0), (1.224626388469421e-18, -1, 1.2245855673176636e-16, 0), (-0.009999833334166664, 1.2246467991473532e-16, -0.9999500004166653, 0), (-0.47999499987666755, -1.6, 3.0029500162495877, 1) ),
        900002: ( (0.9998000066665778, 0, -0.01999866669333308, 0), (2.449130315320514e-18, -1, 1.2244018779517268e-16, 0), (-0.01999866669333308, 1.2246467991473532e-16, -0.9998000066665778, 0), (-0.45997999805339457, -1.6, 3.0058001266536, 1) ),
        900003: ( (0.9995500337489875, 0, -0.02999550020249566, 0), (3.67338933118101e-18, -1, 1.2240957494183265e-16, 0), (-0.02999550020249566, 1.2246467991473532e-16, -0.9995500337489875, 0), (-0.43995499028069146, -1.6000000000000003, 3.0085504161517918, 1) ),
        900004: ( (0.9992001066609779, 0, -0.03998933418663416, 0), (4.897281011169535e-18, -1, 1.2236672123300604e-16, 0), (-0.03998933418663416, 1.2246467991473532e-16, -0.9992001066609779, 0), (-0.41991996971051876, -1.5999999999999999, 3.011200959590428, 1) ),
        900005: ( (0.9987502603949663, 0, -0.04997916927067833, 0), (6.1206829671379975e-18, -1, 1.223116309540281e-16, 0), (-0.04997916927067833, 1.2246467991473532e-16, -0.9987502603949663, 0), (-0.3998749270979033, -1.6, 3.0137518216798225, 1) ),
        900006: ( (0.9982005399352042, 0, -0.059964006479444595, 0), (7.343472859910297e-18, -1, 1.2224430961388074e-16, 0), (-0.059964006479444595, 1.2246467991473532e-16, -0.9982005399352042, 0), (-0.379819851003134, -1.6000000000000003, 3.016203056954879, 1) ),
        900007: ( (0.9975510002532796, 1.5407439555097887e-33, -0.06994284733753277, 0), (8.565528411516147e-18, -1, 1.2216476394464194e-16, 0), (-0.06994284733753277, 1.2246467991473532e-16, -0.9975510002532796, 0), (-0.3597547279944966, -1.6, 3.018554709738687, 1) ),
        900008: ( (0.9968017063026192, 0, -0.07991469396917268, 0), (9.786727417418762e-18, -1, 1.2207300190081227e-16, 0), (-0.07991469396917268, 1.2246467991473532e-16, -0.9968017063026192, 0), (-0.3396795428515078, -1.5999999999999999, 3.0208068141091355, 1) ),
        900009: ( (0.9959527330119943, -1.5407439555097887e-33, -0.08987854919801104, 0), (1.1006947758735213e-17, -1, 1.2196903265851972e-16, 0), (-0.08987854919801104, 1.2246467991473532e-16, -0.9959527330119943, 0), (-0.31959427876860763, -1.6000000000000003, 3.0229593938685935, 1) ),
    }
    uniform token[] xformOpOrder = ["xformOp:transform"]
}

)usda";

} // namespace zu::dlvo::exporter::usd::testing
