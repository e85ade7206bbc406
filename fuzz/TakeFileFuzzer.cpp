// A take file as the take handle reads it: JSON text to a compound, then the take decoder over the
// default take. Decoding must never throw.
#include "FuzzSupport.h"
#include "take/ReadTake.h"
#include "json/JsonReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    zu::fuzz::SilenceLogging();
    const std::string text = zu::fuzz::TextOf(data, size);
    const auto value = zu::containers::MakeCompoundValue(zu::utility::ReadJsonObject(text));
    const zu::dlvo::take::Take take = zu::dlvo::take::ReadTake(value.get(), zu::dlvo::take::Take());
    (void)take;
    return 0;
}
