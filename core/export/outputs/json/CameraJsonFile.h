#pragma once

#include "utility/WholeFile.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace zu::dlvo::exporter::json
{

// The JSON track's file, written as its frames come: under a temporary name beside the target, renamed
// into place when complete, as utility::WriteFileWhole does it. The bytes go straight to the file, one
// system call per block the writer hands over; the first failing call is kept with the system's reason,
// and nothing more is written after it.
class CameraJsonFile final : private std::streambuf
{
public:
    explicit CameraJsonFile(std::filesystem::path target);
    ~CameraJsonFile() override;
    CameraJsonFile(const CameraJsonFile&) = delete;
    CameraJsonFile& operator=(const CameraJsonFile&) = delete;

    // Creates the temporary file; false, with the reason, when it cannot be.
    bool Open();
    std::ostream& Stream() { return stream_; }
    // Closes the file and renames it into place; false, with the reason, when a write, the close or the
    // rename failed (no temporary file is left then).
    bool Commit();
    // Why Open or Commit failed, in the system's words; empty when it did not say.
    const std::string& Reason() const { return reason_; }

private:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    bool WriteAll(const char* bytes, std::size_t count);
    bool Close();

    utility::WholeFile whole_;
    std::ostream stream_;
    int descriptor_ = -1;
    bool failed_ = false;
    std::string reason_;
};

} // namespace zu::dlvo::exporter::json
