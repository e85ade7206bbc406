#pragma once

#include "json/JsonStreamWriter.h"

namespace zu::containers
{

// Begins a JSON object or array and makes sure it is ended: Close ends it
// on the normal path (its failures pass); when an error leaves the level
// first, the destructor ends it and swallows whatever that throws, since a
// throw during unwinding would end the process.
class JsonLevelGuard
{
public:
    enum class Kind
    {
        Object,
        Array,
    };

    JsonLevelGuard(json::JsonStreamWriter& writer, Kind kind) : writer_(writer), kind_(kind)
    {
        if (kind_ == Kind::Object)
        {
            writer_.BeginObject();
        }
        else
        {
            writer_.BeginArray();
        }
    }

    ~JsonLevelGuard()
    {
        if (open_)
        {
            try
            {
                End();
            }
            catch (...)
            {
            }
        }
    }

    JsonLevelGuard(const JsonLevelGuard&) = delete;
    JsonLevelGuard& operator=(const JsonLevelGuard&) = delete;

    void Close()
    {
        open_ = false;
        End();
    }

private:
    void End()
    {
        if (kind_ == Kind::Object)
        {
            writer_.EndObject();
        }
        else
        {
            writer_.EndArray();
        }
    }

    json::JsonStreamWriter& writer_;
    Kind kind_;
    bool open_ = true;
};

} // namespace zu::containers
