/*
 * Writes laid-out archive bytes to streams and files. WriteArchiveToStream streams the bytes and
 * then patches the frozen flag. ReplaceFileWhole writes through a temporary sibling and renames it
 * into place, and WriteCameraArchiveFile joins the two with the archive build.
 */
#include "ArchiveFile.h"

#include "ArchiveLayout.h"
#include "CameraArchive.h"
#include "OgawaBuilder.h"

#include "export/usd/TemporarySibling.h"

#include <exception>
#include <fstream>
#include <system_error>

namespace zu::dlvo::alembic
{

bool WriteArchiveToStream(const std::vector<uint8_t>& archive, std::ostream& out)
{
    // An archive no longer than the flag's offset has no byte to patch, so nothing is written.
    if (archive.size() <= OgawaBuilder::kFrozenOffset)
    {
        return false;
    }
    const std::streampos start = out.tellp();
    out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    out.flush();
    // tellp gives -1 on a stream that cannot seek, and then the seek back to the flag could not
    // work.
    if (!out.good() || start == std::streampos(-1))
    {
        return false;
    }
    const std::streampos end = out.tellp();
    // The flag's offset counts from where this archive started, not from the stream's beginning.
    out.seekp(start + static_cast<std::streamoff>(OgawaBuilder::kFrozenOffset));
    out.put(static_cast<char>(OgawaBuilder::kFrozen));
    out.seekp(end);
    out.flush();
    return out.good();
}

bool ReplaceFileWhole(const std::filesystem::path& path, const std::function<bool(std::ostream&)>& write)
{
    const std::filesystem::path temporary = usd::MakeTemporarySibling(path);
    bool written = false;
    try
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // write runs only when the file opened, and close flushes, so a late write error still
        // shows as fail().
        written = out.is_open() && write(out);
        out.close();
        written = written && !out.fail();
        if (written)
        {
            std::error_code error;
            std::filesystem::rename(temporary, path, error);
            written = !error;
        }
    }
    catch (const std::exception&)
    {
        written = false;
    }
    if (!written)
    {
        std::error_code ignored;
        // A failed removal is ignored, so the caller still sees only the false result.
        std::filesystem::remove(temporary, ignored);
    }
    return written;
}

bool WriteCameraArchiveFile(const std::filesystem::path& path, const CameraArchiveInput& input)
{
    return ReplaceFileWhole(path, [&input](std::ostream& out)
                            { return WriteArchiveToStream(LayOutArchive(BuildCameraArchive(input)), out); });
}

} // namespace zu::dlvo::alembic
