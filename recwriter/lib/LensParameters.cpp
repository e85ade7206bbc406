#include "LensParameters.h"

#include "CameraRig.h"

#include <algorithm>
#include <vector>

namespace zu::recwriter
{
namespace
{
constexpr double kNodalPointMetres = 0.05;
constexpr double kCentre = 0.5;
// The distortion centre sits slightly off the image centre, as on a real lens. The models add it to
// coordinates centred on the image and normalised by its radius, so it is a small offset around 0.
constexpr double kDistortionCentreX = 0.002;
constexpr double kDistortionCentreY = -0.003;

// Rows 4 onward of each type, in the type's parameter order.
std::vector<double> TypeRows(int32_t type, double w)
{
    const double k1 = -0.02 - 0.06 * w;
    const double k2 = 0.004 * w;
    switch (type)
    {
    case 0: // Fov: the field-of-view coefficient.
        return {0.2 + 0.3 * w, kNodalPointMetres};
    case 1: // Opencv: K1..K6, P1, P2, S1..S4.
        return {k1,      k2,     -0.0005 * w, 0.0001,   0.00002, -0.00001,         0.0003,
                -0.0002, 0.0001, 0.00005,     -0.00004, 0.00002, kNodalPointMetres};
    case 2: // Spherical: C2, U1, V1, C4, U3, V3.
        return {k1, 0.0004, -0.0003, k2, 0.0002, -0.0001, kNodalPointMetres};
    case 3: // Anamorphic degree 6: 18 coefficients, theta.
        return {k1,      0.9 * k1, k2,      0.8 * k2, 0.001,   -0.001,           0.0005,
                -0.0005, 0.0002,   -0.0002, 0.0001,   -0.0001, 0.00005,          -0.00005,
                0.00002, -0.00002, 0.00001, -0.00001, 0.001,   kNodalPointMetres};
    case 4: // SimpleAnamorphic: K1, K2, squeeze.
        return {k1, k2, 2.0, kNodalPointMetres};
    case 5: // SimpleSpherical: K1, K2.
        return {1.1 * k1, 1.1 * k2, kNodalPointMetres};
    case 6: // Brown-Conrady: K1, K2, K3, P1, P2.
        return {k1, k2, -0.0005 * w, 0.0003, -0.0002, kNodalPointMetres};
    case 7: // Anamorphic degree 4: distortion centre, 10 coefficients, theta.
        return {kDistortionCentreX,
                kDistortionCentreY,
                k1,
                0.9 * k1,
                k2,
                0.8 * k2,
                0.001,
                -0.001,
                0.0005,
                -0.0005,
                0.0002,
                -0.0002,
                0.001,
                kNodalPointMetres};
    case 8: // CineLens anamorphic degree 4: distortion centre, Cx02..Cx44, Cy02..Cy44.
        return {kDistortionCentreX,
                kDistortionCentreY,
                k1,
                0.002,
                k2,
                0.0005,
                -0.0002,
                0.9 * k1,
                0.0015,
                0.9 * k2,
                0.0004,
                -0.0001,
                kNodalPointMetres};
    case 9: // CineLens anamorphic degree 6: cx02..cx66, cy02..cy66, theta.
        return {k1,       0.002,   k2,       0.0005,   -0.0002,  0.0001,           0.00005,
                -0.00002, 0.00001, 0.9 * k1, 0.0015,   0.9 * k2, 0.0004,           -0.0001,
                0.00008,  0.00004, -0.00001, 0.000005, 0.001,    kNodalPointMetres};
    case 10: // CineLens anamorphic degree 2: distortion, squeeze, curvatures, quartic, distortion centre.
        return {k1, 1.8, 0.01 * w, -0.01 * w, k2, kDistortionCentreX, kDistortionCentreY, kNodalPointMetres};
    case 11: // CineLens spherical degree 6: distortion centre, C2, U1, V1, C4, U3, V3. Decentering of the
             // third order (U3, V3) would leave the reciprocal fit crawling to its trial limit at mid zoom.
        return {kDistortionCentreX, kDistortionCentreY, k1, 0.0004, -0.0003, k2, 0.0, 0.0, kNodalPointMetres};
    case 12: // CineLens spherical degree 2: K1, K2.
        return {k1, k2, kNodalPointMetres};
    default:
        return {};
    }
}
} // namespace

std::array<double, 16> LensParameters(int32_t distortionType, double focalMm, double wideness)
{
    std::array<double, 16> parameters{};
    parameters[0] = focalMm / CameraRig::kSensorWidthMm;
    parameters[1] = focalMm / CameraRig::kSensorHeightMm;
    parameters[2] = kCentre;
    parameters[3] = kCentre;
    const std::vector<double> rows = TypeRows(distortionType, wideness);
    std::copy_n(rows.begin(), std::min<std::size_t>(rows.size(), parameters.size() - 4),
                parameters.begin() + 4);
    return parameters;
}

} // namespace zu::recwriter
