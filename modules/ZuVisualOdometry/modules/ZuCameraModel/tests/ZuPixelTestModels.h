#pragma once

#include "ZuDistortPixelAnamorphicDegree2.h"
#include "ZuDistortPixelAnamorphicDegree4.h"
#include "ZuDistortPixelAnamorphicDegree6.h"
#include "ZuDistortPixelSphericalDegree2.h"
#include "ZuDistortPixelSphericalDegree6.h"

#include <Eigen/Core>

#include <utility>
#include <vector>

// A 36 x 24 mm sensor at 1920 x 1080 whose reference size is the sensor
// itself, so a corner of the image lies at radius 1 in the polynomials' space.
template <typename Model>
Model MakePixelModel(const Eigen::Vector2i& resolution = Eigen::Vector2i(1920, 1080))
{
    Model model(0, 0, resolution);
    model.SetSensorSize(Eigen::Vector2d(0.036, 0.024));
    model.SetImageAreaSize(Eigen::Vector2d(0.036, 0.024));
    model.SetReferenceSensorSize(Eigen::Vector2d(0.036, 0.024));
    model.RestoreDefaultParameters();
    return model;
}

// The model's defaults with the listed (index, value) pairs changed.
inline Eigen::VectorXd WithCoefficients(const ZuDistortPixelCamModel& model,
                                        const std::vector<std::pair<int, double>>& changes)
{
    Eigen::VectorXd coefficients = model.GetDefaultCoefficients();
    for (const auto& [index, value] : changes)
    {
        coefficients[index] = value;
    }
    return coefficients;
}

// focal, centre, then the coefficients: a parameter vector for AddSample.
inline std::vector<double> ParameterVector(const Eigen::Vector2d& focal, const Eigen::Vector2d& centre,
                                           const Eigen::VectorXd& coefficients)
{
    std::vector<double> parameters{focal.x(), focal.y(), centre.x(), centre.y()};
    parameters.insert(parameters.end(), coefficients.data(), coefficients.data() + coefficients.size());
    return parameters;
}
