/*
 * These FBX entry points do no work in this build: parsing always yields Invalid, and both exports
 * return false without writing a file.
 */
#include "export/views/FbxExport.h"

namespace zu::dlvo::exporter
{

FbxFileStructure ParseFbxFileStructure(std::string_view)
{
    return FbxFileStructure::Invalid;
}

bool ExportFbxCameraSequence(const std::vector<FbxCameraRecord>&, double, const std::string&,
                             FbxTargetConvention, bool, FbxFileStructure)
{
    return false;
}

bool ExportFbxPointCloud(const std::vector<PointCloudPoint>&, const std::string&, bool, FbxFileStructure)
{
    return false;
}

} // namespace zu::dlvo::exporter
