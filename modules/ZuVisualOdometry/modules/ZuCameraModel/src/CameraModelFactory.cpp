/*
 * Turns a recorded parameter record into a lens model. Create hands the record to CreateOfType,
 * which picks one of thirteen classes by distortion type and calls the CreateModel template for
 * that class. CreateModel constructs the class from the record's two carried values and its
 * resolution, then checks the model's parameter count against the record's limit. Every failure
 * path logs an error and yields an empty pointer, and Create logs a second error line whenever the
 * result is empty. The template is defined in this file, so each class it is used with is
 * instantiated explicitly below.
 */
#include "CameraModelFactory.h"

#include "log/Log.h"

#include "ZuAnamorphicLensDistortionDegree4.h"
#include "ZuAnamorphicLensDistortionDegree6.h"
#include "ZuDistortPixelAnamorphicDegree2.h"
#include "ZuDistortPixelAnamorphicDegree4.h"
#include "ZuDistortPixelAnamorphicDegree6.h"
#include "ZuDistortPixelSphericalDegree2.h"
#include "ZuDistortPixelSphericalDegree6.h"
#include "ZuFovCamera.h"
#include "ZuOpencvLensDistortion.h"
#include "ZuSimpleAnamorphicLensDistortion.h"
#include "ZuSimpleBrownModelLensDistortion.h"
#include "ZuSimpleSphericalLensModel.h"
#include "ZuSphericalLensModel.h"

#include <boost/core/demangle.hpp>

#include <string>
#include <typeinfo>
#include <utility>

using zu::utility::geometry::ZuCameraModelParams;

namespace
{

constexpr char kContext[] = "CameraModelFactory";

void LogError(const std::string& message)
{
    zu::log::Log(zu::log::Level::Error, kContext, message);
}

// g++ names types in mangled form; the message wants the plain class name.
template <class T>
std::string ClassText()
{
    // boost::core::demangle turns the typeid name into readable form, and the "class " prefix is
    // added by hand to fit the wording of the message in CreateModel.
    return "class " + boost::core::demangle(typeid(T).name());
}

} // namespace

template <class T>
std::shared_ptr<ZuCameraModel> CameraModelFactory::CreateModel(const ZuCameraModelParams& params)
{
    // The model has to be built before the check because the parameter count is asked of the
    // instance, so a refused model is released when this function returns. carriedValue1 and
    // carriedValue2 fill the constructor's identifierA and identifierB, in that order.
    std::shared_ptr<ZuCameraModel> model =
        std::make_shared<T>(params.carriedValue1, params.carriedValue2, params.resolution);
    // A count equal to the limit passes: 16 is kept and 17 is refused.
    if (model->GetParameterCount() <= kMaxParameterCount)
    {
        return model;
    }
    LogError("The number of parameters to instantiate a " + ClassText<T>() +
             " camera model is not available in the current SDK implementation");
    return nullptr;
}

// The template is defined only in this file, so these explicit instantiations are what let
// CreateOfType and code in other files link against CreateModel for each catalogue class. A new
// class needs a line here as well as a case below.
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuFovCamera>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuOpencvLensDistortion>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuSphericalLensModel>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuAnamorphicLensDistortionDegree6>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuSimpleAnamorphicLensDistortion>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuSimpleSphericalLensModel>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuSimpleBrownModelLensDistortion>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuAnamorphicLensDistortionDegree4>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuDistortPixelAnamorphicDegree4>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuDistortPixelAnamorphicDegree6>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuDistortPixelAnamorphicDegree2>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuDistortPixelSphericalDegree6>(const ZuCameraModelParams&);
template std::shared_ptr<ZuCameraModel>
CameraModelFactory::CreateModel<ZuDistortPixelSphericalDegree2>(const ZuCameraModelParams&);

namespace
{

std::shared_ptr<ZuCameraModel> CreateOfType(const ZuCameraModelParams& params)
{
    // Each case maps one distortion type to one class, and the names do not always line up:
    // Anamorphic builds the degree-6 class and AnamorphicNew the degree-4 one.
    switch (params.distortionType)
    {
    case ZuDistortionType::Fov:
        return CameraModelFactory::CreateModel<ZuFovCamera>(params);
    case ZuDistortionType::Opencv:
        return CameraModelFactory::CreateModel<ZuOpencvLensDistortion>(params);
    case ZuDistortionType::Spherical:
        return CameraModelFactory::CreateModel<ZuSphericalLensModel>(params);
    case ZuDistortionType::Anamorphic:
        return CameraModelFactory::CreateModel<ZuAnamorphicLensDistortionDegree6>(params);
    case ZuDistortionType::SimpleAnamorphic:
        return CameraModelFactory::CreateModel<ZuSimpleAnamorphicLensDistortion>(params);
    case ZuDistortionType::SimpleSpherical:
        return CameraModelFactory::CreateModel<ZuSimpleSphericalLensModel>(params);
    case ZuDistortionType::SimpleBrownModel:
        return CameraModelFactory::CreateModel<ZuSimpleBrownModelLensDistortion>(params);
    case ZuDistortionType::AnamorphicNew:
        return CameraModelFactory::CreateModel<ZuAnamorphicLensDistortionDegree4>(params);
    case ZuDistortionType::CineLensAnamorphicDegree4:
        return CameraModelFactory::CreateModel<ZuDistortPixelAnamorphicDegree4>(params);
    case ZuDistortionType::CineLensAnamorphicDegree6:
        return CameraModelFactory::CreateModel<ZuDistortPixelAnamorphicDegree6>(params);
    case ZuDistortionType::CineLensAnamorphicDegree2:
        return CameraModelFactory::CreateModel<ZuDistortPixelAnamorphicDegree2>(params);
    case ZuDistortionType::CineLensSphericalDegree6:
        return CameraModelFactory::CreateModel<ZuDistortPixelSphericalDegree6>(params);
    case ZuDistortionType::CineLensSphericalDegree2:
        return CameraModelFactory::CreateModel<ZuDistortPixelSphericalDegree2>(params);
    // An unknown type is logged here and again by Create, so it leaves two error lines.
    default:
        LogError("Unknown distortion type!");
        return nullptr;
    }
}

} // namespace

std::shared_ptr<ZuCameraModel> CameraModelFactory::Create(const ZuCameraModelParams& params)
{
    // An empty result, whether from an unknown type or a refused parameter count, is logged once
    // more here and returned unchanged.
    std::shared_ptr<ZuCameraModel> model = CreateOfType(params);
    if (!model)
    {
        LogError("Wrapped camera model construction failed!");
    }
    return model;
}
