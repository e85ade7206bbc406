#include "json/JsonStreamWriter.h"

#include "json/RapidJson.h"
#include "json/Utf8Text.h"

#include <cmath>
#include <cstring>
#include <ostream>

namespace zu::json
{

namespace
{

// Where the characters go: a std::ostream one character at a time, or the end of a text, which costs
// far less per character than the stream's put.
class OutputStream
{
public:
    using Ch = char;

    explicit OutputStream(std::ostream& stream) : stream_(&stream) {}
    explicit OutputStream(std::string& text) : text_(&text) {}

    void Put(char character)
    {
        if (text_ != nullptr)
        {
            text_->push_back(character);
        }
        else
        {
            stream_->put(character);
        }
    }
    void Flush()
    {
        if (stream_ != nullptr)
        {
            stream_->flush();
        }
    }

private:
    std::ostream* stream_ = nullptr;
    std::string* text_ = nullptr;
};

using PrettyWriterBase = rapidjson::PrettyWriter<OutputStream, rapidjson::UTF8<>, rapidjson::UTF8<>>;

// RapidJSON keeps its level stack to itself; the writer checks an End against
// it first, so that with the throw switch off a stray End is skipped instead
// of popping below the stack.
class LevelCheckedWriter : public PrettyWriterBase
{
public:
    explicit LevelCheckedWriter(OutputStream& stream) : PrettyWriterBase(stream) {}

    bool InnermostLevelIs(bool array) const
    {
        if (level_stack_.GetSize() < sizeof(Level))
        {
            return false;
        }
        return level_stack_.template Top<Level>()->inArray == array;
    }
};

constexpr char kIndentCharacter = ' ';
constexpr unsigned kIndentCount = 4;

} // namespace

struct JsonStreamWriter::PrivateData
{
    template <class Target>
    PrivateData(Target& target, int32_t expandArrays)
        : streamWrapper(target), writer(streamWrapper), expandArrays(expandArrays)
    {
        writer.SetIndent(kIndentCharacter, kIndentCount);
        writer.SetFormatOptions(expandArrays == 0 ? rapidjson::kFormatSingleLineArray
                                                  : rapidjson::kFormatDefault);
    }

    OutputStream streamWrapper;
    LevelCheckedWriter writer;
    int32_t expandArrays;
};

JsonStreamWriter::JsonStreamWriter(std::ostream& stream) : JsonStreamWriter(stream, 0) {}

JsonStreamWriter::JsonStreamWriter(std::ostream& stream, int32_t expandArrays)
    : data_(std::make_shared<PrivateData>(stream, expandArrays))
{
}

JsonStreamWriter::JsonStreamWriter(std::string& text) : data_(std::make_shared<PrivateData>(text, 0)) {}

int32_t JsonStreamWriter::GetExpandArrays() const
{
    return data_->expandArrays;
}

JsonStreamWriter& JsonStreamWriter::BeginObject()
{
    data_->writer.StartObject();
    return *this;
}

JsonStreamWriter& JsonStreamWriter::EndObject()
{
    if (!data_->writer.InnermostLevelIs(false))
    {
        OnJsonAssertionFailed();
        return *this;
    }
    data_->writer.EndObject();
    return *this;
}

JsonStreamWriter& JsonStreamWriter::BeginArray()
{
    data_->writer.StartArray();
    return *this;
}

JsonStreamWriter& JsonStreamWriter::EndArray()
{
    if (!data_->writer.InnermostLevelIs(true))
    {
        OnJsonAssertionFailed();
        return *this;
    }
    data_->writer.EndArray();
    return *this;
}

JsonStreamWriter& JsonStreamWriter::WriteKey(std::string_view name)
{
    const auto repaired = RepairUtf8(name);
    const std::string_view text = repaired ? std::string_view(*repaired) : name;
    data_->writer.Key(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return *this;
}

JsonStreamWriter& JsonStreamWriter::WriteString(const std::string& value)
{
    WriteText(value);
    return *this;
}

JsonStreamWriter& JsonStreamWriter::WriteCString(const char* value)
{
    WriteText(std::string_view(value, std::strlen(value)));
    return *this;
}

void JsonStreamWriter::WriteText(std::string_view value)
{
    // Texts from outside (take values, paths) may hold bytes that are no UTF-8; written raw they would make
    // the whole document unreadable.
    const auto repaired = RepairUtf8(value);
    const std::string_view text = repaired ? std::string_view(*repaired) : value;
    data_->writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

JsonStreamWriter& JsonStreamWriter::WriteNull()
{
    data_->writer.Null();
    return *this;
}

JsonStreamWriter& JsonStreamWriter::WriteBool(bool value)
{
    data_->writer.Bool(value);
    return *this;
}

JsonStreamWriter& JsonStreamWriter::WriteInt(int32_t value)
{
    data_->writer.Int(value);
    return *this;
}

JsonStreamWriter& JsonStreamWriter::WriteUInt(uint32_t value)
{
    data_->writer.Uint(value);
    return *this;
}

JsonStreamWriter& JsonStreamWriter::WriteInt64(int64_t value)
{
    data_->writer.Int64(value);
    return *this;
}

JsonStreamWriter& JsonStreamWriter::WriteUInt64(uint64_t value)
{
    data_->writer.Uint64(value);
    return *this;
}

JsonStreamWriter& JsonStreamWriter::WriteFloat(float value)
{
    return WriteDouble(static_cast<double>(value));
}

JsonStreamWriter& JsonStreamWriter::WriteDouble(double value)
{
    if (!std::isfinite(value))
    {
        OnJsonAssertionFailed();
        return *this;
    }
    data_->writer.Double(value);
    return *this;
}

} // namespace zu::json
