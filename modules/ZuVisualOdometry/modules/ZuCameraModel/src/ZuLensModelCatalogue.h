#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// Distortion type numbers of the lens models. -1 is the type of a model whose
// concrete class has not set its own yet.
namespace ZuDistortionType
{
inline constexpr int None = -1;
inline constexpr int Fov = 0;
inline constexpr int Opencv = 1;
inline constexpr int Spherical = 2;
inline constexpr int Anamorphic = 3;
inline constexpr int SimpleAnamorphic = 4;
inline constexpr int SimpleSpherical = 5;
inline constexpr int SimpleBrownModel = 6;
inline constexpr int AnamorphicNew = 7;
inline constexpr int CineLensAnamorphicDegree4 = 8;
inline constexpr int CineLensAnamorphicDegree6 = 9;
inline constexpr int CineLensAnamorphicDegree2 = 10;
inline constexpr int CineLensSphericalDegree6 = 11;
inline constexpr int CineLensSphericalDegree2 = 12;
inline constexpr int VyLensModel = 13;
} // namespace ZuDistortionType

// One parameter's short name and description.
using ZuParameterDescriptor = std::pair<std::string, std::string>;
// One model class's descriptors, in parameter order.
using ZuParameterTable = std::vector<ZuParameterDescriptor>;

// The fixed vocabulary of the lens-model library. Every table is built while
// the library loads and never written afterwards, so any thread may read it.
class ZuLensModelCatalogue
{
public:
    // Types 0 to 13 and their names; no entry for -1.
    static const std::map<int, std::string>& DistortionTypeNames();

    // "Unknown Camera Type" for every number outside 0 to 13.
    static std::string GetDistortionTypeDisplayName(int type);

    // The descriptor table of the class that implements `type` (0 to 12);
    // null for every other number, 13 included (no class exists for it).
    static const ZuParameterTable* ParameterTable(int type);
};
