/*
 * Parses JSON text into a RapidJSON document without reading past the view and without letting
 * nesting exceed kMaxJsonDepth. ParseJsonDocument hands a ParseGenerator to Document::Populate;
 * the generator runs RapidJSON's reader over a BoundedTextStream and routes every event through
 * DepthLimitedHandler into the document. The parse result stays in the generator so failures can
 * be logged with code, offset and text.
 */
#include "json/JsonParsing.h"

#include "json/JsonReadLog.h"

#include <array>
#include <string>

namespace zu::utility
{
namespace
{

// Comments are accepted, parsing stops after the first complete value so trailing text is not
// examined, and the iterative mode keeps the parser itself from recursing.
constexpr unsigned kParseFlags =
    rapidjson::kParseCommentsFlag | rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseIterativeFlag;

/// The text as RapidJSON's input stream: it ends at the end of the view, so a view that no NUL follows is
/// never read past.
class BoundedTextStream
{
public:
    using Ch = char;

    BoundedTextStream(const char* begin, std::size_t size)
        : begin_(begin), current_(begin), end_(begin + size)
    {
    }

    // At the end of the view both return NUL, which RapidJSON takes as end of input; a NUL inside
    // the view ends the text the same way.
    Ch Peek() const { return current_ == end_ ? '\0' : *current_; }
    Ch Take() { return current_ == end_ ? '\0' : *current_++; }
    // Gives the offset that parse errors report as their position.
    std::size_t Tell() const { return static_cast<std::size_t>(current_ - begin_); }

    // Input only.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    const char* begin_;
    const char* current_;
    const char* end_;
};

/// Hands every parse event on to the document, stopping the parse where nesting gets too deep.
class DepthLimitedHandler
{
public:
    explicit DepthLimitedHandler(rapidjson::Document& document) : document_(document) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool value) { return document_.Bool(value); }
    bool Int(int value) { return document_.Int(value); }
    bool Uint(unsigned value) { return document_.Uint(value); }
    bool Int64(int64_t value) { return document_.Int64(value); }
    bool Uint64(uint64_t value) { return document_.Uint64(value); }
    bool Double(double value) { return document_.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return document_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy)
    {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy)
    {
        return document_.Key(text, length, copy);
    }
    bool StartObject() { return Enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType count) { return Leave() && document_.EndObject(count); }
    bool StartArray() { return Enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return Leave() && document_.EndArray(count); }

private:
    // The count rises before the document sees the event. Example: the 257th nested '[' makes it
    // 257, above 256, so false stops the parse with the termination error.
    bool Enter() { return ++depth_ <= kMaxJsonDepth; }
    bool Leave()
    {
        --depth_;
        return true;
    }

    rapidjson::Document& document_;
    unsigned depth_ = 0;
};

/// Runs the parse for `Document::Populate`, keeping the result for the caller.
class ParseGenerator
{
public:
    explicit ParseGenerator(std::string_view text) : stream_(text.data(), text.size()) {}

    bool operator()(rapidjson::Document& document)
    {
        DepthLimitedHandler handler(document);
        rapidjson::Reader reader;
        // The result is kept because Populate only learns whether the parse succeeded, not why it
        // failed.
        result_ = reader.Parse<kParseFlags>(stream_, handler);
        return !result_.IsError();
    }

    const rapidjson::ParseResult& Result() const { return result_; }

private:
    BoundedTextStream stream_;
    rapidjson::ParseResult result_;
};

} // namespace

const char* GetParseErrorText(rapidjson::ParseErrorCode code)
{
    static constexpr std::array<const char*, 18> texts{
        "No error",
        "The document is empty",
        "The document root must not be followed by other values",
        "Invalid value",
        "Missing a name for the object member",
        "Missing a colon after the name of an object member",
        "Missing a comma or '}' after an object member",
        "Missing a comma or ']' after an array element",
        "Incorrect hex digit after \\u escape in string",
        "The surrogate pair in the string is invalid",
        "Invalid escape character in string",
        "Missing a closing quotation mark in string",
        "Invalid encoding in string",
        "Number too big to be stored in double",
        "Missing fraction part in number",
        "Missing exponent in number",
        "Parsing was terminated",
        "Unspecific syntax error",
    };
    const auto index = static_cast<std::size_t>(code);
    // Codes past the table's 18 entries map to "Unknown error" instead of indexing out of bounds.
    return index < texts.size() ? texts[index] : "Unknown error";
}

bool ParseJsonDocument(std::string_view text, rapidjson::Document& document)
{
    ParseGenerator generator(text);
    // Populate moves the parsed value into the document only when the generator returns true;
    // otherwise the document keeps what it held.
    document.Populate(generator);
    const rapidjson::ParseResult& result = generator.Result();
    if (!result.IsError())
    {
        return true;
    }
    LogJsonReadError("Parse error (code " + std::to_string(result.Code()) + ") at position " +
                     std::to_string(result.Offset()) + " because \"" + GetParseErrorText(result.Code()) +
                     "\"");
    return false;
}

} // namespace zu::utility
