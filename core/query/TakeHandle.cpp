#include "query/TakeHandle.h"

#include "query/TakeJsonReader.h"

#include "take/ReadTake.h"
#include "utility/FileReading.h"
#include "json/JsonParsing.h"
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
    rapidjson::Document document;
    if (!utility::ParseJsonDocument(*text, document))
    {
        // Logged by the parser; as the document reading answers, no object: a default take.
        utility::OwnedPtr<containers::ICompoundObject> none;
        return take::ReadTake(containers::MakeCompoundValue(std::move(none)).get(), take::Take());
    }
    // Container objects of the whole document cost several times the parse; a plain document is read
    // directly.
    if (std::optional<take::Take> take = ReadPlainTakeJson(document))
    {
        return take;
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
