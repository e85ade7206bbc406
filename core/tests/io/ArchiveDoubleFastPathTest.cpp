// The archive reads doubles of an input held in memory in place with std::from_chars; the
// straightforward form is the same archive over a std::istringstream, which reads every double with
// std::istream's operator>>. Both must give the same bits, the same failures and the same position for
// what follows: single tokens of every kind, cameras of unusual numbers walked from a recording, and
// those cameras' archives damaged byte by byte.
#include "geometry/CameraArchives.h"
#include "io/StreamCache.h"
#include "srz/BoundedTextIArchive.h"
#include "srz/InputStreamBuffer.h"
#include "srz/LoadArchive.h"
#include "srz/SaveArchive.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/SampleBytes.h"
#include "zu/testing/TemporaryFolder.h"

#include <boost/archive/text_oarchive.hpp>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace zu::io::testing
{
namespace
{

using Bytes = std::vector<uint8_t>;

// Records whether reading the double threw, the bits the double holds afterwards, and whether an
// int could still be read after it. The last part shows where each reader left the input.
struct TokenOutcome
{
    bool threw = false;
    uint64_t bits = 0;
    bool nextRead = false;
    int next = 0;

    // Two outcomes are equal only when all four fields match.
    bool operator==(const TokenOutcome&) const = default;
};

// Lets gtest print a mismatch, with the bits in hex.
std::ostream& operator<<(std::ostream& out, const TokenOutcome& outcome)
{
    return out << "{threw " << outcome.threw << ", bits " << std::hex << outcome.bits << std::dec << ", next "
               << outcome.nextRead << " " << outcome.next << "}";
}

// An archive constructed and destroyed with nothing saved leaves only its header text, which
// BoundedTextIArchive reads on construction before any token.
std::string ArchiveHeader()
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
    }
    return out.str();
}

// A double and then an int from the archive text over the given stream.
TokenOutcome ReadDoubleThenInt(std::istream& stream)
{
    TokenOutcome outcome;
    srz::BoundedTextIArchive archive(stream);
    // If a read leaves this value untouched, the bits show it, and both paths must agree on
    // whether they touched it.
    double value = 12345.0;
    try
    {
        archive >> value;
    }
    catch (const std::exception&)
    {
        outcome.threw = true;
    }
    // Bits are compared rather than values, so 0 and -0 differ and a NaN equals itself.
    outcome.bits = std::bit_cast<uint64_t>(value);
    try
    {
        // The int is read from the same archive even after the double failed. A throw here is
        // swallowed and leaves nextRead false.
        archive >> outcome.next;
        outcome.nextRead = true;
    }
    catch (const std::exception&)
    {
    }
    return outcome;
}

TokenOutcome InPlace(const std::string& text)
{
    // The buffer only views the bytes of text, which outlives the stream because the caller holds
    // it.
    srz::InputStreamBuffer buffer(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    std::istream stream(&buffer);
    return ReadDoubleThenInt(stream);
}

TokenOutcome ThroughTheStream(const std::string& text)
{
    // The istringstream copies the text, so the archive reads it the ordinary stream way.
    std::istringstream stream(text);
    return ReadDoubleThenInt(stream);
}

TEST(ArchiveDoubleFastPath, EveryTokenReadsAsTheStreamReadsIt)
{
    // The tokens cover signed zeros, subnormals, values around the smallest normal and the largest
    // finite number, exponents that overflow or underflow, many-digit mantissas and 400-digit
    // numbers. They also cover missing integer or fraction parts, signs, broken exponents,
    // trailing characters, infinity and NaN spellings, a hex float, a comma, and integers too
    // large to hold exactly.
    const std::vector<std::string> tokens{"0",
                                          "-0",
                                          "0.00000000000000000e+00",
                                          "-0.00000000000000000e+00",
                                          "1.00000000000000000e+00",
                                          "4.94065645841246544e-324",
                                          "-4.94065645841246544e-324",
                                          "2.22507385850720088e-308",
                                          "2.22507385850720138e-308",
                                          "1.79769313486231571e+308",
                                          "-1.79769313486231571e+308",
                                          "1.7976931348623159e+308",
                                          "1e400",
                                          "-1e400",
                                          "1e-400",
                                          "-1e-400",
                                          "2.4703282292062327e-324",
                                          "2.4703282292062328e-324",
                                          "0.1000000000000000055511151231257827021181583404541015625",
                                          "3."
                                          "141592653589793238462643383279502884197169399375105820974944592307"
                                          "81640628620899862803482534211706798",
                                          std::string(400, '9'),
                                          "0." + std::string(400, '0') + "1",
                                          "007.500",
                                          ".5",
                                          "5.",
                                          "-.5",
                                          "+1.5",
                                          "1e",
                                          "1e+",
                                          "1E5",
                                          "1e05",
                                          "1.5x",
                                          "1.5e3.2",
                                          "1..2",
                                          "--1",
                                          "-",
                                          "",
                                          "inf",
                                          "-inf",
                                          "nan",
                                          "NaN",
                                          "0x1p3",
                                          "1,5",
                                          "9007199254740993",
                                          "123456789012345678901234567890"};
    // Besides different whitespace and end of input right after the token, the followers "x", "e"
    // and "." could extend a number, so both readers must stop at the same character.
    const std::vector<std::string> followers{" 7 ", "\n7\n", "\t 7", "", "x 7", "e 7", ". 7"};
    const std::string header = ArchiveHeader();
    for (const std::string& token : tokens)
    {
        for (const std::string& follower : followers)
        {
            for (const std::string lead : {" ", "\n\t  "})
            {
                // Each token is tried with 7 followers and 2 leads, 14 texts per token.
                const std::string text = header + lead + token + follower;
                SCOPED_TRACE(::testing::Message()
                             << "text after the header: [" << lead << token << follower << "]");
                EXPECT_EQ(InPlace(text), ThroughTheStream(text));
            }
        }
    }
}

// Doubles that are hard to read back: extremes, subnormals, signed zero, many digits.
std::vector<double> UnusualNumbers()
{
    using Limits = std::numeric_limits<double>;
    // 18 numbers; UnusualCamera cycles through them.
    return {Limits::denorm_min(),
            -Limits::denorm_min(),
            Limits::min(),
            std::nextafter(Limits::min(), 0.0),
            -0.0,
            0.0,
            Limits::max(),
            Limits::lowest(),
            0.1,
            1.0 / 3.0,
            std::acos(-1.0),
            1e-300,
            1e300,
            123456789.123456789,
            std::nextafter(1.0, 2.0),
            9007199254740993.0,
            -2.5e-320,
            6.02214076e23};
}

// Fills the camera's doubles in a fixed order from the list, starting at index shift and wrapping
// with the modulo. Each shift therefore puts different numbers in each field; shift 3, for
// example, starts the translation with the fourth number.
utility::geometry::Camera UnusualCamera(std::size_t shift)
{
    const std::vector<double> numbers = UnusualNumbers();
    std::size_t next = shift;
    // The lambda captures next by reference, so each call moves on to the following number.
    const auto number = [&]() { return numbers[next++ % numbers.size()]; };
    utility::geometry::Camera camera;
    for (double& value : camera.transform.translation)
    {
        value = number();
    }
    for (auto& row : camera.transform.rotation)
    {
        for (double& value : row)
        {
            value = number();
        }
    }
    // The model transform copies the camera transform instead of drawing new numbers.
    camera.modelParams.transform = camera.transform;
    for (double& value : camera.modelParams.parameters)
    {
        value = number();
    }
    for (double& value : camera.modelParams.lensValues)
    {
        value = number();
    }
    for (auto& pair : camera.modelParams.sizePairs)
    {
        pair = {number(), number()};
    }
    camera.optical.sensorSizeInMM[0] = number();
    camera.optical.sensorSizeInMM[1] = number();
    camera.lensEncoder.zoom = {number(), number()};
    camera.modelParams.distortionType = 6;
    return camera;
}

// Loaded cameras are compared by saving them again, so two loads agree exactly when their
// rewritten bytes agree.
Bytes Archive(const utility::geometry::Camera& camera)
{
    Bytes bytes;
    srz::SaveArchive(bytes, camera);
    return bytes;
}

// Holds the bytes of whatever camera state a load left, so partial loads must match as well.
struct CameraOutcome
{
    bool loaded = false;
    Bytes rewritten;

    bool operator==(const CameraOutcome&) const = default;
};

CameraOutcome LoadInPlace(const Bytes& bytes)
{
    utility::geometry::Camera camera;
    const bool loaded = srz::LoadArchive(srz::InputStreamBuffer::ByteSpan(bytes), camera);
    return {loaded, Archive(camera)};
}

CameraOutcome LoadThroughTheStream(const Bytes& bytes)
{
    utility::geometry::Camera camera;
    bool loaded = false;
    // Any exception ends the read. loaded is true only when the whole camera was read, but the
    // partly filled camera is still archived for comparison.
    try
    {
        std::istringstream stream(std::string(bytes.begin(), bytes.end()));
        srz::BoundedTextIArchive archive(stream);
        archive >> camera;
        loaded = true;
    }
    catch (const std::exception&)
    {
    }
    return {loaded, Archive(camera)};
}

TEST(ArchiveDoubleFastPath, CamerasWalkedFromARecordingDecodeBitForBit)
{
    zu::testing::TemporaryFolder folder;
    Bytes file;
    std::vector<Bytes> payloads;
    // One camera per shift: 18 cameras, each with a different arrangement of the numbers.
    for (std::size_t shift = 0; shift < UnusualNumbers().size(); ++shift)
    {
        payloads.push_back(Archive(UnusualCamera(shift)));
        // Each payload becomes one sample of the recording written below.
        zu::testing::AppendSample(file, {.payload = payloads.back()});
    }
    const std::string path = folder.WriteFile("Camera.herd", file);
    const auto source = GetInputStream(path);
    std::size_t index = 0;
    // Each sample's data is copied out and loaded both ways; index follows the sample order, which
    // matches payloads.
    for (auto it = source->begin(); it != source->end(); ++it, ++index)
    {
        SCOPED_TRACE(index);
        const SampleHandle handle = it.MakeHandle();
        const auto [size, data] = handle.GetData();
        const Bytes payload(data, data + size);
        const CameraOutcome inPlace = LoadInPlace(payload);
        EXPECT_TRUE(inPlace.loaded);
        EXPECT_EQ(inPlace, LoadThroughTheStream(payload));
        // The unusual numbers themselves survive the round trip.
        EXPECT_EQ(inPlace.rewritten, payloads[index]);
    }
    // Every written sample was read back, and no more.
    EXPECT_EQ(index, payloads.size());
    // Releases the stream opened for this path.
    RemoveInputStream(path);
}

TEST(ArchiveDoubleFastPath, DamagedCameraArchivesFailOrLoadAsTheStreamReadsThem)
{
    // Captures the logs of the many failing loads below.
    const zu::testing::LogCapture quiet;
    const Bytes sound = Archive(UnusualCamera(3));
    // Each byte position is tested twice over: the archive is cut to that length, and the byte
    // there is replaced by each of eight characters.
    for (std::size_t at = 0; at < sound.size(); ++at)
    {
        SCOPED_TRACE(at);
        // At position 0 the cut input is empty.
        const Bytes cut(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(at));
        EXPECT_EQ(LoadInPlace(cut), LoadThroughTheStream(cut));
        // These characters can break a number, extend it, split it with whitespace, or change its
        // sign or exponent.
        for (const char replacement : {'x', '+', '-', '.', 'e', ' ', '9', '\n'})
        {
            Bytes damaged = sound;
            damaged[at] = static_cast<uint8_t>(replacement);
            EXPECT_EQ(LoadInPlace(damaged), LoadThroughTheStream(damaged));
        }
    }
}

} // namespace
} // namespace zu::io::testing
