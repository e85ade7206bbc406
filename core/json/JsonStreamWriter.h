#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace zu::json
{

// Streams one JSON document, pretty-printed with four blanks, straight into
// a std::ostream (or onto the end of a text). Misuse (a second root, a value where a key belongs, an End
// that does not match) goes to the JSON assertion hook. Copies share the
// same state and stream; the stream must outlive every copy.
class JsonStreamWriter
{
public:
    struct PrivateData;

    // Arrays stay on one line.
    explicit JsonStreamWriter(std::ostream& stream);
    // Arrays stay on one line when expandArrays is 0, else one element per line.
    JsonStreamWriter(std::ostream& stream, int32_t expandArrays);
    // Appends to the text instead, arrays on one line: the same characters, without a stream call per
    // character. The text must outlive every copy.
    explicit JsonStreamWriter(std::string& text);
    // Into the stream, arrays on one line, through `buffer`: the characters are collected there and handed
    // to the stream in blocks, at the end of the document and when the last copy goes. The stream and the
    // buffer must outlive every copy.
    JsonStreamWriter(std::ostream& stream, std::string& buffer);

    int32_t GetExpandArrays() const;

    JsonStreamWriter& BeginObject();
    JsonStreamWriter& EndObject();
    JsonStreamWriter& BeginArray();
    JsonStreamWriter& EndArray();

    JsonStreamWriter& WriteKey(std::string_view name);
    JsonStreamWriter& WriteString(const std::string& value);
    JsonStreamWriter& WriteCString(const char* value);
    JsonStreamWriter& WriteNull();
    JsonStreamWriter& WriteBool(bool value);
    JsonStreamWriter& WriteInt(int32_t value);
    JsonStreamWriter& WriteUInt(uint32_t value);
    JsonStreamWriter& WriteInt64(int64_t value);
    JsonStreamWriter& WriteUInt64(uint64_t value);
    // A float is widened first, so 0.1f prints the digits of its exact double.
    JsonStreamWriter& WriteFloat(float value);
    // A NaN or an infinity has no JSON form: it fails through the assertion
    // hook before anything, separator included, is written.
    JsonStreamWriter& WriteDouble(double value);

private:
    // Writes a string value; bytes that are no part of valid UTF-8 become U+FFFD.
    void WriteText(std::string_view value);

    std::shared_ptr<PrivateData> data_;
};

} // namespace zu::json
