/*
 * Streams the frames document to its file as blocks arrive. The writer starts on the first
 * WriteFrames, over the file stream, or over a sink that drops every byte when the folder, path or
 * file check fails, so serialization failures are still found. Document failures and file failures
 * are kept apart: documentFailure_ holds the first exception text and stops further writing, and
 * fileFailure_ holds the first file error. Finish closes the JSON, releases the writer, reports
 * both, and commits the file only when no file failure was recorded.
 */
#include "export/outputs/json/CameraJsonDocument.h"

#include "error/Error.h"
#include "error/Report.h"
#include "utility/DirectoryPreparation.h"
#include "utility/PathValidation.h"

#include <exception>

namespace zu::dlvo::exporter::json
{
namespace
{

error::Error JsonError(const std::string& message)
{
    return error::Error(error::value::kFailed, error::JsonCategory, message);
}

// An empty reason gives no suffix at all; otherwise ": reason" is appended after the quoted path.
std::string Because(const std::string& reason)
{
    return reason.empty() ? "" : ": " + reason;
}

} // namespace

// The extension is replaced, e.g. "takes/shot.abc" becomes "takes/shot.json" and "shot" becomes
// "shot.json". discard_ is declared before discarded_, so the sink exists when the stream is bound
// to it.
CameraJsonDocument::CameraJsonDocument(const std::string& basePath, optics::ReciprocalFitCache* fits)
    : path_(std::filesystem::path(basePath).replace_extension(".json")), sections_(fits),
      discarded_(&discard_)
{
}

void CameraJsonDocument::WriteFrames(std::span<const CameraJsonRecord> records)
{
    if (!writer_)
    {
        // The writer starts lazily, so a document that never receives frames opens no file.
        Start();
    }
    if (documentFailure_)
    {
        return;
    }
    // Lens model sections for the whole block are prepared before any frame of it is written.
    sections_.BuildAhead(records);
    try
    {
        for (const CameraJsonRecord& record : records)
        {
            // An exception stops the rest of the block; later calls return early at the check
            // above.
            json::WriteFrame(*writer_, record, sections_);
        }
    }
    catch (const std::exception& exception)
    {
        documentFailure_ =
            std::string("exception thrown when serializing to JSON: \"") + exception.what() + "\"";
    }
}

void CameraJsonDocument::Start()
{
    // The writer is bound either to the file stream or to the discarding stream, whichever
    // OpenFile returns.
    writer_.emplace(OpenFile(), buffer_);
    try
    {
        writer_->BeginObject();
        writer_->WriteKey("frames");
        writer_->BeginArray();
    }
    catch (const std::exception& exception)
    {
        documentFailure_ =
            std::string("exception thrown when serializing to JSON: \"") + exception.what() + "\"";
    }
}

// The folder, the path and the file are checked in order. Only the first failure is recorded, and
// every failure returns the discarding stream.
std::ostream& CameraJsonDocument::OpenFile()
{
    if (error::Error error = utility::EnsureDirectory(path_, true); !error.IsSuccess())
    {
        fileFailure_ = error;
        return discarded_;
    }
    if (error::Error error = utility::ValidatePath(path_); !error.IsSuccess())
    {
        fileFailure_ = error;
        return discarded_;
    }
    file_ = std::make_unique<CameraJsonFile>(path_);
    if (!file_->Open())
    {
        fileFailure_ = JsonError("failed to open JSON file for writing: \"" + path_.string() + "\"" +
                                 Because(file_->Reason()));
        // file_ stays null after a failed open; Finish never touches it, because fileFailure_ is
        // set.
        file_.reset();
        return discarded_;
    }
    return file_->Stream();
}

void CameraJsonDocument::Finish()
{
    if (!writer_)
    {
        return;
    }
    // After a document failure the closing brackets are not written, so the text ends where it
    // stopped.
    if (!documentFailure_)
    {
        try
        {
            writer_->EndArray();
            writer_->EndObject();
        }
        catch (const std::exception& exception)
        {
            documentFailure_ =
                std::string("exception thrown when serializing to JSON: \"") + exception.what() + "\"";
        }
    }
    // The writer hands its last block over as it goes.
    writer_.reset();
    if (documentFailure_)
    {
        error::Report(JsonError(*documentFailure_));
    }
    if (fileFailure_)
    {
        error::Report(*fileFailure_);
        // With a file failure there is nothing to commit, and file_ may be null.
        return;
    }
    // A document failure alone still commits, so the partial text is put in place.
    if (!file_->Commit())
    {
        error::Report(
            JsonError("failed to write JSON file: \"" + path_.string() + "\"" + Because(file_->Reason())));
    }
}

} // namespace zu::dlvo::exporter::json
