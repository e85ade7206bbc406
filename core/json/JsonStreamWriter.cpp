#include "json/JsonStreamWriter.h"

#include "json/RapidJson.h"
#include "json/Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>

// The writer's private data holds these two, so they have a namespace of their own and not an unnamed one:
// a type with linkage may not hold members of file-local types (GCC warns once the file is compiled in a
// batch with others).
namespace zu::json::stream_writer_parts
{

// Where the characters go: a std::ostream one character at a time; the end of a text, which costs far
// less per character than the stream's put; or a text used as a block of raw storage, filled through a
// cursor and handed to a stream whenever it is full, at the end of the document and when the writer goes.
class OutputStream
{
public:
    using Ch = char;

    explicit OutputStream(std::ostream& stream) : stream_(&stream) {}
    explicit OutputStream(std::string& text) : text_(&text) {}
    OutputStream(std::ostream& stream, std::string& buffer)
        : stream_(&stream), text_(&buffer), buffered_(true)
    {
        text_->resize(kBlockSize);
        cursor_ = text_->data();
        end_ = cursor_ + kBlockSize;
    }
    ~OutputStream()
    {
        if (buffered_)
        {
            WriteBuffer();
        }
    }
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    // Only the block of a buffered stream has room; the other targets take each character as it comes.
    void Put(char character)
    {
        if (cursor_ != end_)
        {
            *cursor_++ = character;
            return;
        }
        PutOutsideBlock(character);
    }
    void PutN(char character, std::size_t count)
    {
        while (count > 0)
        {
            if (cursor_ == end_)
            {
                PutOutsideBlock(character);
                --count;
                continue;
            }
            const std::size_t room = std::min(count, static_cast<std::size_t>(end_ - cursor_));
            std::memset(cursor_, character, room);
            cursor_ += room;
            count -= room;
        }
    }
    void Flush()
    {
        if (buffered_)
        {
            WriteBuffer();
        }
        if (stream_ != nullptr)
        {
            stream_->flush();
        }
    }

private:
    static constexpr std::size_t kBlockSize = 1 << 16;

    void PutOutsideBlock(char character)
    {
        if (buffered_)
        {
            WriteBuffer();
            *cursor_++ = character;
            return;
        }
        if (text_ == nullptr)
        {
            stream_->put(character);
            return;
        }
        text_->push_back(character);
    }
    void WriteBuffer()
    {
        stream_->write(text_->data(), static_cast<std::streamsize>(cursor_ - text_->data()));
        cursor_ = text_->data();
    }

    std::ostream* stream_ = nullptr;
    std::string* text_ = nullptr;
    bool buffered_ = false;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};

} // namespace zu::json::stream_writer_parts

namespace rapidjson
{

// Runs of indentation go into the block at once.
template <>
inline void PutN(zu::json::stream_writer_parts::OutputStream& stream, char character, std::size_t count)
{
    stream.PutN(character, count);
}

} // namespace rapidjson

namespace zu::json::stream_writer_parts
{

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

} // namespace zu::json::stream_writer_parts

namespace zu::json
{
namespace
{

constexpr char kIndentCharacter = ' ';
constexpr unsigned kIndentCount = 4;

} // namespace

struct JsonStreamWriter::PrivateData
{
    template <class... Targets>
    PrivateData(int32_t expandArrays, Targets&... targets)
        : streamWrapper(targets...), writer(streamWrapper), expandArrays(expandArrays)
    {
        writer.SetIndent(kIndentCharacter, kIndentCount);
        writer.SetFormatOptions(expandArrays == 0 ? rapidjson::kFormatSingleLineArray
                                                  : rapidjson::kFormatDefault);
    }

    stream_writer_parts::OutputStream streamWrapper;
    stream_writer_parts::LevelCheckedWriter writer;
    int32_t expandArrays;
};

JsonStreamWriter::JsonStreamWriter(std::ostream& stream) : JsonStreamWriter(stream, 0) {}

JsonStreamWriter::JsonStreamWriter(std::ostream& stream, int32_t expandArrays)
    : data_(std::make_shared<PrivateData>(expandArrays, stream))
{
}

JsonStreamWriter::JsonStreamWriter(std::string& text) : data_(std::make_shared<PrivateData>(0, text)) {}

JsonStreamWriter::JsonStreamWriter(std::ostream& stream, std::string& buffer)
    : data_(std::make_shared<PrivateData>(0, stream, buffer))
{
}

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
