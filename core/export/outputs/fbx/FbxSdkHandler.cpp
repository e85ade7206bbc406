/*
 * Exports a camera track or a point cloud into one scene and writes it to a file. Construction
 * makes a manager and, through BuildFreshScene, a scene with a camera attribute, a camera node, a
 * stack and a layer; the handler keeps raw pointers to these scene-owned objects.
 * InitCameraSettings fills the global settings and the camera's fixed values and attaches the
 * camera node under the root. AnimateCamera then keys every record using the frame rate and target
 * stored there, and WriteScene chooses a writer, prepares the output and exports. Calling
 * InitCameraSettings first is what gives keys their rate, unit scale and axis conversion.
 */
#include "export/outputs/fbx/FbxSdkHandler.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/outputs/fbx/FbxConventions.h"
#include "export/outputs/fbx/FbxExporter.h"
#include "export/outputs/fbx/FbxUnrollFilter.h"
#include "utility/DirectoryPreparation.h"
#include "utility/PathValidation.h"

#include <filesystem>

namespace zu::dlvo::exporter::fbx
{
namespace
{

// Sensor sizes arrive in millimetres and are stored as film inches; a 36 mm width becomes about
// 1.417 in.
constexpr double kMillimetresPerInch = 25.4;
// Clip planes written for every target; the Generic target alone gets the larger far plane.
constexpr double kNearPlane = 0.1;
constexpr double kGenericFarPlane = 100000.0;
constexpr double kOtherFarPlane = 1000.0;

// Produces the structure word that SelectWriter places in the writer description; Invalid, or any
// value outside the switch, gives "undefined".
std::string StructureName(FbxFileStructure structure)
{
    switch (structure)
    {
    case FbxFileStructure::Ascii:
        return "ascii";
    case FbxFileStructure::Binary:
        return "binary";
    case FbxFileStructure::Encrypted:
        return "encrypted";
    case FbxFileStructure::Invalid:
        break;
    }
    return "undefined";
}

} // namespace

// The manager is built in the member initializer list before BuildFreshScene fills in the scene.
FbxSdkHandler::FbxSdkHandler(fbx::FbxIOPluginRegistry registry)
    : manager_(fbx::FbxManager::Create(std::move(registry)))
{
    BuildFreshScene();
}

// Resets every cached pointer together with the scene they point into. The camera node is not
// attached to the root here, so until InitCameraSettings runs it is not in the scene.
void FbxSdkHandler::BuildFreshScene()
{
    scene_ = std::make_unique<fbx::FbxScene>(kSceneName);
    camera_ = scene_->CreateCamera(kCameraName);
    cameraNode_ = scene_->CreateNode(kCameraNodeName);
    stack_ = scene_->CreateAnimStack(kStackName);
    layer_ = scene_->CreateAnimLayer(*stack_, kLayerName);
    timeMode_ = fbx::TimeMode::Default;
    frameRate_ = 0.0;
    target_ = FbxTargetConvention::Undefined;
}

// Members start at their defaults and are then filled by the move assignment below.
FbxSdkHandler::FbxSdkHandler(FbxSdkHandler&& other) noexcept
{
    *this = std::move(other);
}

FbxSdkHandler& FbxSdkHandler::operator=(FbxSdkHandler&& other) noexcept
{
    if (this != &other)
    {
        manager_ = std::move(other.manager_);
        // Moving the unique_ptr keeps the scene's objects at the same addresses, so the raw
        // pointers copied next stay valid in this handler.
        scene_ = std::move(other.scene_);
        camera_ = other.camera_;
        cameraNode_ = other.cameraNode_;
        stack_ = other.stack_;
        layer_ = other.layer_;
        timeMode_ = other.timeMode_;
        frameRate_ = other.frameRate_;
        target_ = other.target_;
        // The other handler goes on with a fresh scene of its own, never with this one's content.
        other.manager_ = fbx::FbxManager::Create(manager_->GetIOPluginRegistry());
        other.BuildFreshScene();
    }
    return *this;
}

FbxSdkHandler::~FbxSdkHandler() = default;

std::unique_ptr<FbxSdkHandler> FbxSdkHandler::Create()
{
    return Create(fbx::FbxIOPluginRegistry::Standard());
}

std::unique_ptr<FbxSdkHandler> FbxSdkHandler::Create(fbx::FbxIOPluginRegistry registry)
{
    return std::unique_ptr<FbxSdkHandler>(new FbxSdkHandler(std::move(registry)));
}

// Steps run in order: global settings first, then the camera. A camera without a sensor size
// returns false after the time mode and format fields are written but before the film values are
// set and the node is attached.
bool FbxSdkHandler::InitCameraSettings(const utility::geometry::Camera& camera, double frameRate,
                                       FbxTargetConvention target)
{
    frameRate_ = frameRate;
    target_ = target;
    // The time mode and custom rate both come from the same frame rate, so the file's time
    // settings match the rate later passed to KeyTimeOfFrame.
    timeMode_ = TimeModeForFrameRate(frameRate, false);
    fbx::FbxGlobalSettings& settings = scene_->GetGlobalSettings();
    settings.timeMode = timeMode_;
    settings.customFrameRate = CustomFrameRateFor(frameRate);
    settings.unitScaleFactor = 1.0;
    settings.originalUnitScaleFactor = 1.0;

    camera_->format = 5;
    camera_->apertureFormat = 0;
    camera_->apertureMode = 3;
    const auto sensor = camera.optical.GetSensorSize();
    if (!sensor)
    {
        return false;
    }
    camera_->filmWidth = (*sensor)[0] / kMillimetresPerInch;
    camera_->filmHeight = (*sensor)[1] / kMillimetresPerInch;
    camera_->fieldOfView = camera.optical.GetHorizontalFieldOfView();
    camera_->fieldOfViewX = camera_->fieldOfView;
    camera_->fieldOfViewY = camera.optical.GetVerticalFieldOfView();
    // Only the Nuke target gets the lens centre offset. For other targets the film offsets keep
    // their earlier values, which are zero on a fresh scene.
    if (target == FbxTargetConvention::Nuke)
    {
        if (const auto offset = camera.optical.GetNormalizedCenterOffset(1))
        {
            camera_->filmOffsetX = (*offset)[0];
            camera_->filmOffsetY = (*offset)[1];
        }
    }
    camera_->squeezeRatio = 1.0;
    camera_->projectionType = 0;
    camera_->nearPlane = kNearPlane;
    camera_->farPlane = target == FbxTargetConvention::Generic ? kGenericFarPlane : kOtherFarPlane;
    // Must follow the film width assignment, because the focal length is computed from filmWidth
    // and the horizontal field of view.
    camera_->focalLength = camera_->ComputeFocalLength(camera_->fieldOfView);

    settings.defaultCamera = cameraNode_->Name();
    cameraNode_->SetNodeAttribute(camera_);
    // The parent check stops repeated calls from listing the camera node twice among the root's
    // children.
    if (!cameraNode_->Parent())
    {
        scene_->GetRootNode()->AddChild(cameraNode_);
    }
    return true;
}

// Uses the time mode from the last InitCameraSettings call, or Default if there was none. It
// leaves customFrameRate and defaultCamera unchanged.
bool FbxSdkHandler::InitGlobalSettings()
{
    fbx::FbxGlobalSettings& settings = scene_->GetGlobalSettings();
    settings.timeMode = timeMode_;
    settings.unitScaleFactor = 1.0;
    settings.originalUnitScaleFactor = 1.0;
    return true;
}

// The camera's 3x3 rotation fills a(i, j), and the translation, scaled by the target's unit
// factor, goes into a(3, i). The result is then right-multiplied by the target's axis conversion.
// Callers invert it to get the node's local transform.
fbx::FbxAMatrix FbxSdkHandler::NodeMatrix(const utility::geometry::Camera& camera) const
{
    const auto& transform = camera.transform;
    const double s = UnitScale(target_);
    fbx::FbxAMatrix a;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            a(i, j) = transform.rotation[i][j];
        }
        a(3, i) = s * transform.translation[i];
    }
    return a * AxisConversionMatrix(target_);
}

void FbxSdkHandler::AnimateCamera(const std::vector<FbxCameraRecord>& records)
{
    // Must come before the FocusDistance curve node is requested, because GetCurveNode returns
    // null for that property while the flag is off.
    camera_->focusDistanceAnimatable = true;
    camera_->focusSource = 1;
    if (!records.empty())
    {
        // The first key's pose as the node's rest values, so readers that skip animation still see it.
        const fbx::FbxAMatrix first = NodeMatrix(records.front().camera).Inverse();
        cameraNode_->lclTranslation = first.GetT();
        cameraNode_->lclRotation = first.GetR();
        // The focus distance uses the same unit scale as the keyed values, so the rest value and
        // the keys agree.
        camera_->focusDistance = records.front().camera.lensEncoder.focus.mappedValue * UnitScale(target_);
    }
    // The curve nodes are made after the rest values are set, so their channel defaults equal the
    // first key. With no records they still exist, holding only defaults.
    scene_->GetCurveNode(*layer_, *cameraNode_, "Lcl Translation");
    scene_->GetCurveNode(*layer_, *cameraNode_, "Lcl Rotation");
    scene_->GetCurveNode(*layer_, *camera_, "FocalLength");
    scene_->GetCurveNode(*layer_, *camera_, "FocusDistance");
    for (const FbxCameraRecord& record : records)
    {
        AddKey(record);
    }

    // The unroll runs only after every key is added, so it processes the whole rotation track at
    // once.
    fbx::FbxAnimCurveFilterUnroll unroll;
    unroll.SetForceAutoTangents(true);
    if (fbx::AnimCurveNode* rotation = layer_->FindCurveNode(cameraNode_->Id(), "Lcl Rotation"))
    {
        unroll.Apply(*rotation);
    }
}

// A null curve node, which marks a property that is not animatable, is skipped without a report.
void FbxSdkHandler::AddKey(fbx::AnimCurveNode* curveNode, const std::string& channel, fbx::FbxTime time,
                           double value)
{
    if (!curveNode)
    {
        return;
    }
    fbx::AnimCurve* curve = scene_->GetCurve(*curveNode, channel);
    if (!curve)
    {
        return;
    }
    curve->KeyModifyBegin();
    // KeyAdd returns the key's index, and KeySet then writes the value with linear interpolation
    // and automatic tangents. The Begin and End calls bracket this single change.
    const size_t index = curve->KeyAdd(time);
    curve->KeySet(index, time, value, fbx::Interpolation::Linear, fbx::TangentMode::Auto);
    curve->KeyModifyEnd();
}

void FbxSdkHandler::AddKey(const FbxCameraRecord& record)
{
    // Each record is converted the same way as the rest pose, by inverting NodeMatrix, so the keys
    // and the rest values use one convention.
    const fbx::FbxAMatrix node = NodeMatrix(record.camera).Inverse();
    const fbx::Vector3 translation = node.GetT();
    const fbx::Vector3 rotation = node.GetR();
    const fbx::FbxTime time = KeyTimeOfFrame(record.timeCode, frameRate_);

    fbx::AnimCurveNode* t = scene_->GetCurveNode(*layer_, *cameraNode_, "Lcl Translation");
    fbx::AnimCurveNode* r = scene_->GetCurveNode(*layer_, *cameraNode_, "Lcl Rotation");
    const char* channels[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis)
    {
        AddKey(t, channels[axis], time, translation[axis]);
        AddKey(r, channels[axis], time, rotation[axis]);
    }
    // The film width stays fixed, so each record's focal length follows only from its own
    // horizontal field of view.
    const double focalLength = camera_->ComputeFocalLength(record.camera.optical.GetHorizontalFieldOfView());
    AddKey(scene_->GetCurveNode(*layer_, *camera_, "FocalLength"), "FocalLength", time, focalLength);
    AddKey(scene_->GetCurveNode(*layer_, *camera_, "FocusDistance"), "FocusDistance", time,
           record.camera.lensEncoder.focus.mappedValue * UnitScale(target_));
}

bool FbxSdkHandler::AnimateAndWrite(const std::vector<FbxCameraRecord>& records, const std::string& path,
                                    FbxFileStructure structure, bool legacyFormat)
{
    AnimateCamera(records);
    return WriteScene(path, structure, legacyFormat);
}

// Adds one new parent node under the root for each call. Each point becomes an unnamed node with
// its own unnamed null attribute, so a cloud of N points adds 2N objects and ids. Point
// coordinates are stored as given, without UnitScale.
void FbxSdkHandler::AddPointCloud(const std::vector<utility::geometry::PointCloudPoint>& points)
{
    fbx::FbxNode* cloud = scene_->CreateNode(kPointCloudName);
    scene_->GetRootNode()->AddChild(cloud);
    for (const utility::geometry::PointCloudPoint& point : points)
    {
        fbx::FbxNode* node = scene_->CreateNode("");
        node->SetNodeAttribute(scene_->CreateNull(""));
        node->lclTranslation = {point.x, point.y, point.z};
        cloud->AddChild(node);
    }
}

bool FbxSdkHandler::WritePointCloud(const std::vector<utility::geometry::PointCloudPoint>& points,
                                    const std::string& path, FbxFileStructure structure, bool legacyFormat)
{
    AddPointCloud(points);
    return WriteScene(path, structure, legacyFormat);
}

// Example: Binary without the legacy flag looks for "FBX binary (*.fbx)", and Ascii with it looks
// for "FBX 6.0 ascii (*.fbx)". The first FBX writer whose description matches exactly is used; if
// none matches, the registry's native writer is used.
int FbxSdkHandler::SelectWriter(FbxFileStructure structure, bool legacyFormat) const
{
    const std::string wanted = (legacyFormat ? "FBX 6.0 " : "FBX ") + StructureName(structure) + " (*.fbx)";
    const fbx::FbxIOPluginRegistry& registry = manager_->GetIOPluginRegistry();
    for (int index = 0; index < registry.GetWriterFormatCount(); ++index)
    {
        if (registry.WriterIsFBX(index) && registry.GetWriterFormatDescription(index) == wanted)
        {
            return index;
        }
    }
    return registry.GetNativeWriterFormat();
}

// Each step reports its own error and returns false on failure: directory, IO settings, path
// check, initialize, export. The scene is written only if every earlier step succeeds.
bool FbxSdkHandler::WriteScene(const std::string& path, FbxFileStructure structure, bool legacyFormat)
{
    if (const error::Error prepared = utility::EnsureDirectory(path, false); !prepared.IsSuccess())
    {
        error::Report(prepared);
        return false;
    }
    // Each write installs new IO settings, replacing those from any earlier write before the
    // export options are set on them.
    manager_->SetIOSettings(std::make_unique<fbx::FbxIOSettings>(kIOSettingsName));
    fbx::FbxExporter exporter(*manager_);
    const int writer = SelectWriter(structure, legacyFormat);
    fbx::FbxIOSettings& settings = *manager_->GetIOSettings();
    settings.SetBoolProp("Export|AdvOptGrp|Fbx|Animation", true);
    settings.SetBoolProp("Export|AdvOptGrp|Fbx|Global_Settings", true);

    // A filesystem_error thrown during the path check is reported with the same "failed to
    // initialize" message used for an exporter failure.
    try
    {
        if (const error::Error valid = utility::ValidatePath(path); !valid.IsSuccess())
        {
            error::Report(valid);
            return false;
        }
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        error::ReportIn(error::FbxCategory, error::value::kFailed,
                        "failed to initialize the exporter: \"" + path + "\": " + error.code().message());
        return false;
    }
    if (!exporter.Initialize(path, writer, &settings))
    {
        error::ReportIn(error::FbxCategory, error::value::kFailed,
                        "failed to initialize the exporter: \"" + path + "\": " + exporter.GetStatus());
        return false;
    }
    if (!exporter.Export(*scene_))
    {
        error::ReportIn(error::FbxCategory, error::value::kFailed,
                        "export of the fbx scene failed: \"" + path + "\": " + exporter.GetStatus());
        return false;
    }
    return true;
}

} // namespace zu::dlvo::exporter::fbx
