/*
 * Classifies a parsed RapidJSON value into a JsonValueKind by its RapidJSON type, and classifies
 * arrays by scanning all of their elements.
 */
#include "json/JsonValueKind.h"

#include <algorithm>

namespace zu::utility
{
namespace
{

/// A number written without fraction or exponent; RapidJSON keeps those as 64-bit integers.
bool IsInteger(const rapidjson::Value& json)
{
    // Counts any integer RapidJSON holds, including ones beyond 32 bits, so 3000000000 counts as
    // an integer here even though it is no Int32.
    return json.IsNumber() && !json.IsDouble();
}

bool IsFractional(const rapidjson::Value& json)
{
    return json.IsDouble();
}

JsonValueKind GetArrayKind(const rapidjson::Value& json)
{
    const auto elements = json.GetArray();
    if (elements.Empty())
    {
        return JsonValueKind::Empty;
    }
    const rapidjson::Value& first = elements[0];
    // The test on the first element ends the scan early for arrays that cannot match. all_of needs
    // every element in one group, so [1, 2.5] and [2.5, 1] are both MixedArray.
    if (IsInteger(first) && std::all_of(elements.begin(), elements.end(), IsInteger))
    {
        return JsonValueKind::Int32Array;
    }
    if (IsFractional(first) && std::all_of(elements.begin(), elements.end(), IsFractional))
    {
        return JsonValueKind::NumberArray;
    }
    return JsonValueKind::MixedArray;
}

} // namespace

JsonValueKind GetJsonValueKind(const rapidjson::Value& json)
{
    switch (json.GetType())
    {
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return JsonValueKind::Bool;
    case rapidjson::kNumberType:
        // IsInt holds only for integers that fit int32_t, so 3000000000 and 2.5 are both Number.
        return json.IsInt() ? JsonValueKind::Int32 : JsonValueKind::Number;
    case rapidjson::kStringType:
        return JsonValueKind::String;
    case rapidjson::kObjectType:
        return JsonValueKind::Object;
    case rapidjson::kArrayType:
        return GetArrayKind(json);
    case rapidjson::kNullType:
        break;
    }
    return JsonValueKind::Empty;
}

} // namespace zu::utility
