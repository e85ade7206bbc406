#pragma once

#include "geometry/Transform.h"

#include <Eigen/Core>

#include <array>
#include <cstdint>

namespace zu::utility::geometry
{

// The 16 lens-model parameters. A type of its own, since the archive gives the block a class version
// and writes it without an element count.
struct ParameterArray : std::array<double, 16>
{
};

// What a lens model is built from: its type, image size, parameters, the lens values they belong to
// and the size pairs in metres.
struct ZuCameraModelParams
{
    static constexpr int kSizePairCount = 6;
    static constexpr int kLensValueCount = 6;

    int32_t distortionType = 0;
    Eigen::Vector2i resolution = Eigen::Vector2i::Zero();
    int32_t carriedValue1 = 0;
    int32_t carriedValue2 = 0;
    std::array<Eigen::Vector2d, kSizePairCount> sizePairs{Eigen::Vector2d::Zero(), Eigen::Vector2d::Zero(),
                                                          Eigen::Vector2d::Zero(), Eigen::Vector2d::Zero(),
                                                          Eigen::Vector2d::Zero(), Eigen::Vector2d::Zero()};
    ParameterArray parameters{};
    // {mapped, normalized} for zoom, focus, iris.
    std::array<double, kLensValueCount> lensValues{};
    Transform transform;

    // Integers exactly, parameters and lens values within 1e-7, resolution and size pairs
    // relatively within 1e-12, the transform exactly.
    friend bool operator==(const ZuCameraModelParams& left, const ZuCameraModelParams& right);
};

} // namespace zu::utility::geometry
