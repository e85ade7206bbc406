#include "export/fbx/FbxExporter.h"

#include "export/fbx/FbxAsciiSink.h"
#include "export/fbx/FbxBinarySink.h"
#include "export/fbx/FbxDocumentWriter.h"

#include <atomic>
#include <unistd.h>

namespace zu::fbx
{
namespace
{

// A name beside the target that no other export of this process uses at the same time.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target)
{
    static std::atomic<uint64_t> counter{0};
    std::filesystem::path temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temporary;
}

} // namespace

FbxExporter::~FbxExporter()
{
    Discard();
}

void FbxExporter::Discard()
{
    if (stream_.is_open())
        stream_.close();
    if (!temporary_.empty())
    {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        temporary_.clear();
    }
}

bool FbxExporter::Initialize(const std::string& path, int writerIndex, const FbxIOSettings* settings)
{
    Discard();
    writer_ = manager_.GetIOPluginRegistry().Writer(writerIndex);
    if (!writer_)
    {
        status_ = "unknown writer";
        return false;
    }
    compressArrays_ = settings && settings->GetBoolProp(FbxIOSettings::kCompressArrays, false);
    target_ = path;
    temporary_ = TemporaryPathFor(target_);
    stream_.open(temporary_, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!stream_)
    {
        status_ = "cannot create the file";
        temporary_.clear();
        return false;
    }
    return true;
}

bool FbxExporter::Export(const FbxScene& scene)
{
    if (!writer_ || !stream_.is_open())
    {
        status_ = "not initialised";
        return false;
    }
    try
    {
        if (writer_->kind == FbxWriterKind::Binary)
        {
            FbxBinarySink sink(stream_, compressArrays_);
            FbxDocumentWriter(scene, sink).Write();
        }
        else
        {
            FbxAsciiSink sink(stream_);
            FbxDocumentWriter(scene, sink).Write();
        }
        stream_.close();
        if (stream_.fail())
            throw FbxWriteError("write failed");
        std::filesystem::rename(temporary_, target_);
        temporary_.clear();
        return true;
    }
    catch (const std::exception& error)
    {
        status_ = error.what();
        Discard();
        return false;
    }
}

} // namespace zu::fbx
