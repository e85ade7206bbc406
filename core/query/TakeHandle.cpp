#include "query/TakeHandle.h"

#include "take/CompoundValue.h"
#include "take/ReadTake.h"
#include "utility/FileReading.h"
#include "json/JsonReading.h"

namespace zu::dlvo::query
{

std::optional<take::Take> TakeHandle::Load() const
{
    const auto text = utility::ReadFile(path_);
    if (!text)
    {
        return std::nullopt;
    }
    // A text that is no JSON object reaches the decoder as a value without an object: a default take.
    const auto value = containers::MakeCompoundValue(utility::ReadJsonObject(*text));
    return take::ReadTake(value.get(), take::Take());
}

std::optional<take::Take>& TakeHandle::GetTake()
{
    // An empty cache is loaded again, as before: a file that could not be read may be readable now.
    if (!cache_)
    {
        cache_ = Load();
    }
    loaded_ = true;
    return cache_;
}

const std::optional<take::Take>& TakeHandle::GetTake() const
{
    if (!loaded_)
    {
        cache_ = Load();
        loaded_ = true;
    }
    return cache_;
}

} // namespace zu::dlvo::query
