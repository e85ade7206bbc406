#pragma once

#include "export/outputs/fbx/FbxManager.h"
#include "export/outputs/fbx/FbxScene.h"

#include "utility/WholeFile.h"

#include <fstream>
#include <optional>
#include <string>

namespace zu::dlvo::exporter::fbx
{

// Writes a scene to a file with one writer of the manager's registry. The document goes to a temporary
// file beside the target, which is renamed into place when complete; a failure removes it and leaves an
// earlier file of the target name untouched.
class FbxExporter
{
public:
    explicit FbxExporter(const FbxManager& manager) : manager_(manager) {}
    ~FbxExporter();
    FbxExporter(const FbxExporter&) = delete;
    FbxExporter& operator=(const FbxExporter&) = delete;

    // False when the writer index is unknown or the temporary file cannot be created.
    bool Initialize(const std::string& path, int writerIndex, const FbxIOSettings* settings);
    // False on a write error, an offset past the format's 32-bit range, or a failed rename.
    bool Export(const FbxScene& scene);

    // Why the last call failed: the operating system's words for a file that could not be created,
    // written or renamed ("No space left on device"), or the writer's own.
    const std::string& GetStatus() const { return status_; }

private:
    void Discard();

    const FbxManager& manager_;
    // The file being written, from Initialize until it is committed or discarded.
    std::optional<utility::WholeFile> whole_;
    std::ofstream stream_;
    const FbxWriterEntry* writer_ = nullptr;
    bool compressArrays_ = false;
    std::string status_;
};

} // namespace zu::dlvo::exporter::fbx
