#pragma once

#include "export/outputs/fbx/FbxAMatrix.h"
#include "export/outputs/fbx/FbxExport.h"
#include "export/outputs/fbx/FbxManager.h"
#include "export/outputs/fbx/FbxScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::fbx
{

// One FBX scene with one camera node, its animation stack and layer, and the manager that owns the
// writers. Builds the camera animation or the point cloud and writes the scene.
class FbxSdkHandler
{
public:
    static constexpr const char* kSceneName = "Gallomir Orbalune FBX Export Scene";
    static constexpr const char* kCameraName = "Gallomir Orbalune FBX Camera";
    static constexpr const char* kCameraNodeName = "FBX Camera Node";
    static constexpr const char* kLayerName = "Base Animation Layer";
    static constexpr const char* kStackName = "Animated Camera Sequence";
    static constexpr const char* kIOSettingsName = "IOSRoot";
    static constexpr const char* kExporterName = "FBX Exporter";
    static constexpr const char* kPointCloudName = "Point Cloud";

    // A handler with the standard writers, or with the given registry.
    static std::unique_ptr<FbxSdkHandler> Create();
    static std::unique_ptr<FbxSdkHandler> Create(fbx::FbxIOPluginRegistry registry);

    // A moved-from handler gets a fresh scene of its own.
    FbxSdkHandler(FbxSdkHandler&& other) noexcept;
    FbxSdkHandler& operator=(FbxSdkHandler&& other) noexcept;
    ~FbxSdkHandler();

    // Scene settings and the camera's fixed values from one camera. False when it has no sensor size.
    bool InitCameraSettings(const utility::geometry::Camera& camera, double frameRate,
                            FbxTargetConvention target);
    // Time mode and units of a scene without camera animation; always true.
    bool InitGlobalSettings();

    void AnimateCamera(const std::vector<FbxCameraRecord>& records);
    bool AnimateAndWrite(const std::vector<FbxCameraRecord>& records, const std::string& path,
                         FbxFileStructure structure, bool legacyFormat);
    void AddKey(const FbxCameraRecord& record);
    // The camera node's matrix before inversion: rotation rows and scaled translation, times C.
    fbx::FbxAMatrix NodeMatrix(const utility::geometry::Camera& camera) const;

    void AddPointCloud(const std::vector<utility::geometry::PointCloudPoint>& points);
    bool WritePointCloud(const std::vector<utility::geometry::PointCloudPoint>& points,
                         const std::string& path, FbxFileStructure structure, bool legacyFormat);
    bool WriteScene(const std::string& path, FbxFileStructure structure, bool legacyFormat);

    // The index of the writer a structure and legacy flag select.
    int SelectWriter(FbxFileStructure structure, bool legacyFormat) const;

    const fbx::FbxScene& Scene() const { return *scene_; }
    fbx::TimeMode TimeMode() const { return timeMode_; }
    double FrameRate() const { return frameRate_; }
    FbxTargetConvention Target() const { return target_; }

private:
    explicit FbxSdkHandler(fbx::FbxIOPluginRegistry registry);
    void BuildFreshScene();
    void AddKey(fbx::AnimCurveNode* curveNode, const std::string& channel, fbx::FbxTime time, double value);

    std::unique_ptr<fbx::FbxManager> manager_;
    std::unique_ptr<fbx::FbxScene> scene_;
    fbx::FbxCamera* camera_ = nullptr;
    fbx::FbxNode* cameraNode_ = nullptr;
    fbx::AnimStack* stack_ = nullptr;
    fbx::AnimLayer* layer_ = nullptr;
    fbx::TimeMode timeMode_ = fbx::TimeMode::Default;
    double frameRate_ = 0.0;
    FbxTargetConvention target_ = FbxTargetConvention::Undefined;
};

} // namespace zu::dlvo::exporter::fbx
