/*
 * Writes an OpenEXR image through a std::ofstream that this code owns, so the stream's state can
 * be checked after OpenEXR has finished with it.
 */
#include "optics/ExrImageFile.h"

#include "utility/WholeFile.h"

#include <ImfOutputFile.h>
#include <ImfStdIO.h>
#include <ImfThreading.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <string>

namespace zu::optics
{
namespace
{

// The operating system's reason for the stream's last failure, or ours where it gave none.
std::string StreamFailureReason(int error)
{
    const std::string reason = utility::SystemErrorText(error);
    // Example: an empty system text gives "The stream failed.".
    return (reason.empty() ? std::string("The stream failed") : reason) + ".";
}

} // namespace

void WriteExrImageFile(const std::filesystem::path& path, const Imf::Header& header,
                       const Imf::FrameBuffer& frameBuffer, int scanLines)
{
    const std::string name = path.string();
    // errno is cleared so that a failure reason belongs to this open and not to an earlier call.
    errno = 0;
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    if (!stream)
    {
        throw std::runtime_error("Cannot open image file \"" + name + "\". " + StreamFailureReason(errno));
    }
    {
        // This inner scope destroys the OutputFile and its stream wrapper before the close below,
        // so their last writes reach the ofstream before it is checked.
        Imf::StdOFStream exrStream(stream, name.c_str());
        Imf::OutputFile file(exrStream, header, Imf::globalThreadCount());
        file.setFrameBuffer(frameBuffer);
        file.writePixels(scanLines);
    }
    errno = 0;
    // close flushes the stream and sets failbit if that flush fails, for example on a full disk.
    stream.close();
    if (stream.fail())
    {
        throw std::runtime_error("Failed to write image file \"" + name + "\". " +
                                 StreamFailureReason(errno));
    }
}

} // namespace zu::optics
