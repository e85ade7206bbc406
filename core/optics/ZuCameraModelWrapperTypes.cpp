// The wrapper's run-time type test against the catalogue's classes.
#include "optics/ZuCameraModelWrapper.h"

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

namespace
{

template <class T>
bool IsInstance(const ZuCameraModel& model)
{
    return dynamic_cast<const T*>(&model) != nullptr;
}

} // namespace

bool ZuCameraModelWrapper::IsOfType(int type) const
{
    if (!model_)
    {
        return false;
    }
    const ZuCameraModel& model = *model_;
    switch (type)
    {
    case ZuDistortionType::Fov:
        return IsInstance<ZuFovCamera>(model);
    case ZuDistortionType::Opencv:
        return IsInstance<ZuOpencvLensDistortion>(model);
    case ZuDistortionType::Spherical:
        return IsInstance<ZuSphericalLensModel>(model);
    case ZuDistortionType::Anamorphic:
        return IsInstance<ZuAnamorphicLensDistortionDegree6>(model);
    case ZuDistortionType::SimpleAnamorphic:
        return IsInstance<ZuSimpleAnamorphicLensDistortion>(model);
    case ZuDistortionType::SimpleSpherical:
        return IsInstance<ZuSimpleSphericalLensModel>(model);
    case ZuDistortionType::SimpleBrownModel:
        return IsInstance<ZuSimpleBrownModelLensDistortion>(model);
    case ZuDistortionType::AnamorphicNew:
        return IsInstance<ZuAnamorphicLensDistortionDegree4>(model);
    case ZuDistortionType::CineLensAnamorphicDegree4:
        return IsInstance<ZuDistortPixelAnamorphicDegree4>(model);
    case ZuDistortionType::CineLensAnamorphicDegree6:
        return IsInstance<ZuDistortPixelAnamorphicDegree6>(model);
    case ZuDistortionType::CineLensAnamorphicDegree2:
        return IsInstance<ZuDistortPixelAnamorphicDegree2>(model);
    case ZuDistortionType::CineLensSphericalDegree6:
        return IsInstance<ZuDistortPixelSphericalDegree6>(model);
    case ZuDistortionType::CineLensSphericalDegree2:
        return IsInstance<ZuDistortPixelSphericalDegree2>(model);
    default:
        return false;
    }
}
