#pragma once

#include "error/Error.h"
#include "export/outputs/json/CameraJsonFile.h"
#include "export/outputs/json/CameraJsonRecord.h"
#include "export/outputs/json/CameraJsonWriters.h"
#include "export/outputs/json/LensModelSections.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <streambuf>
#include <string>

namespace zu::optics
{
class ReciprocalFitCache;
}

namespace zu::dlvo::exporter::json
{

// The JSON track's document, {"frames": [...]}, written to "<base path>.json" block by block as the frames
// come, so that no more than a block of frames is ever held. The file is created with the first block.
// Where it cannot be (its folder, its path or the file itself), the document is made all the same and
// thrown away, so that its own failure is still found; every failure is reported by Finish, the
// document's first, then the file's, each as a record of the category "JSON" (the folder's and the path's
// as their checks give them).
class CameraJsonDocument
{
public:
    CameraJsonDocument(const std::string& basePath, optics::ReciprocalFitCache* fits);
    CameraJsonDocument(const CameraJsonDocument&) = delete;
    CameraJsonDocument& operator=(const CameraJsonDocument&) = delete;

    bool IsStarted() const { return writer_.has_value(); }
    // The next frames in their order. After a failure to write the document (a number with no JSON form),
    // nothing more is written: the text stays as far as it went.
    void WriteFrames(std::span<const CameraJsonRecord> records);
    // Ends the document, puts the file in place and reports what failed.
    void Finish();

private:
    // Takes every byte and keeps none.
    class Discard final : public std::streambuf
    {
        int_type overflow(int_type character) override { return traits_type::not_eof(character); }
        std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    };

    void Start();
    std::ostream& OpenFile();

    std::filesystem::path path_;
    json::LensModelSections sections_;
    std::unique_ptr<CameraJsonFile> file_;
    std::optional<error::Error> fileFailure_;
    Discard discard_;
    std::ostream discarded_;
    std::string buffer_;
    std::optional<json::Writer> writer_;
    std::optional<std::string> documentFailure_;
};

} // namespace zu::dlvo::exporter::json
