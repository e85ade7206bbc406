/*
 * Writes a scene into a temporary file through a binary or ascii sink, and commits it to the
 * target only after the whole document and the close have succeeded. Initialize must run before
 * Export. Every failure path ends in Discard, which closes the stream and drops the temporary
 * file, and leaves a reason in status_.
 */
#include "export/outputs/fbx/FbxExporter.h"

#include "export/outputs/fbx/FbxAsciiSink.h"
#include "export/outputs/fbx/FbxBinarySink.h"
#include "export/outputs/fbx/FbxDocumentWriter.h"

#include <cerrno>

namespace zu::dlvo::exporter::fbx
{

FbxExporter::~FbxExporter()
{
    Discard();
}

void FbxExporter::Discard()
{
    if (stream_.is_open())
    {
        stream_.close();
    }
    // Removes the temporary file of an export that did not finish.
    whole_.reset();
}

bool FbxExporter::Initialize(const std::string& path, int writerIndex, const FbxIOSettings* settings)
{
    // Re-initialising first drops any unfinished file left by an earlier call.
    Discard();
    writer_ = manager_.GetIOPluginRegistry().Writer(writerIndex);
    if (!writer_)
    {
        status_ = "unknown writer";
        return false;
    }
    compressArrays_ = settings && settings->GetBoolProp(FbxIOSettings::kCompressArrays, false);
    whole_.emplace(path);
    // Cleared here so that a nonzero errno after open comes from the open itself.
    errno = 0;
    stream_.open(whole_->TemporaryPath(), std::ios::binary | std::ios::out | std::ios::trunc);
    if (!stream_)
    {
        status_ = errno != 0 ? utility::SystemErrorText(errno) : "cannot create the file";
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
        errno = 0;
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
        // Closing flushes buffered bytes, so a write error can first appear at close; the fail
        // check after it covers both the writes and the close.
        if (!stream_.fail())
        {
            stream_.close();
        }
        if (stream_.fail())
        {
            throw FbxWriteError("write failed");
        }
        if (!whole_->Commit())
        {
            throw FbxWriteError(whole_->FailureReason());
        }
        // Releasing the committed file leaves nothing for a later Discard to remove.
        whole_.reset();
        return true;
    }
    catch (const std::exception& error)
    {
        // A stream that failed says why in errno (a full disk); the writer's own refusals in their text.
        const int systemError = stream_.fail() ? errno : 0;
        status_ = systemError != 0 ? utility::SystemErrorText(systemError) : error.what();
        // The stream is closed after this, so a further Export reports "not initialised" until
        // Initialize runs again.
        Discard();
        return false;
    }
}

} // namespace zu::dlvo::exporter::fbx
