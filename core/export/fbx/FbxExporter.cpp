/*
 * Writes an FBX scene to a file in two calls. Initialize picks the writer by index, reads the
 * compression switch and opens a temporary file. Export then serialises the scene in binary or
 * ASCII and commits the file. Any failure leaves a message in status_ and discards the unfinished
 * file.
 */
#include "export/fbx/FbxExporter.h"

#include "export/fbx/FbxAsciiSink.h"
#include "export/fbx/FbxBinarySink.h"
#include "export/fbx/FbxDocumentWriter.h"

namespace zu::fbx
{

FbxExporter::~FbxExporter()
{
    Discard();
}

void FbxExporter::Discard()
{
    if (stream_.is_open())
        stream_.close();
    // Removes the temporary file of an export that did not finish.
    whole_.reset();
}

bool FbxExporter::Initialize(const std::string& path, int writerIndex, const FbxIOSettings* settings)
{
    // Calling Initialize again drops any export that is still open.
    Discard();
    writer_ = manager_.GetIOPluginRegistry().Writer(writerIndex);
    if (!writer_)
    {
        status_ = "unknown writer";
        return false;
    }
    // Without settings, arrays are not compressed; the ASCII sink never takes this switch.
    compressArrays_ = settings && settings->GetBoolProp(FbxIOSettings::kCompressArrays, false);
    whole_.emplace(path);
    stream_.open(whole_->TemporaryPath(), std::ios::binary | std::ios::out | std::ios::trunc);
    if (!stream_)
    {
        status_ = "cannot create the file";
        whole_.reset();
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
        // A failed close is turned into an exception, so that one catch handles every cleanup.
        if (stream_.fail())
            throw FbxWriteError("write failed");
        if (!whole_->Commit())
            throw FbxWriteError("cannot move the written file into place");
        // Reset only after a successful commit, so a later Discard has nothing to drop.
        whole_.reset();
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
