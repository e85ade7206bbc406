/*
 * Parses text-format FBX into a Document of nested Nodes. Advance keeps exactly one token of
 * lookahead in current_, and the parser decides what comes next from that token alone. A node is a
 * "Name:" key, followed either by one "*N { a: ... }" array or by comma-separated scalars, and
 * then optionally by a "{ ... }" block of child nodes. All errors throw std::runtime_error with
 * the line counted so far.
 */
#include "zu/testing/fbx/FbxNode.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace zu::testing::fbx
{
namespace
{

enum class TokenKind
{
    Key,     // "Name:"
    Integer, // 42, -7
    Real,    // 1.5, 1e-3
    String,  // "text"
    Count,   // *N
    Word,    // T, Y, ... (a bare character value)
    Open,
    Close,
    Comma,
    End,
};

struct Token
{
    TokenKind kind = TokenKind::End;
    std::string text;
};

class AsciiReader
{
public:
    // Advance reads the first token here, so current_ is filled before Read looks at it.
    explicit AsciiReader(std::string_view text) : text_(text) { Advance(); }

    Document Read()
    {
        Document document;
        // The text reader always records 7400 as the version; no version is taken from the text.
        document.version = 7400;
        while (current_.kind != TokenKind::End)
            document.nodes.push_back(ReadNode());
        return document;
    }

private:
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw std::runtime_error("text FBX at line " + std::to_string(line_) + ": " + message);
    }

    void SkipSpaceAndComments()
    {
        while (position_ < text_.size())
        {
            const char c = text_[position_];
            // A comment loop stops before its newline, so the next pass of the outer loop still
            // counts that newline.
            if (c == '\n')
                ++line_;
            if (std::isspace(static_cast<unsigned char>(c)))
                ++position_;
            else if (c == ';')
                while (position_ < text_.size() && text_[position_] != '\n')
                    ++position_;
            else
                break;
        }
    }

    void Advance()
    {
        SkipSpaceAndComments();
        current_ = Token{};
        if (position_ >= text_.size())
            return;
        const char c = text_[position_];
        if (c == '{' || c == '}' || c == ',')
        {
            current_.kind = c == '{' ? TokenKind::Open : c == '}' ? TokenKind::Close : TokenKind::Comma;
            ++position_;
            return;
        }
        if (c == '"')
        {
            // The string ends at the next double quote, so a quote inside a string must be written
            // as &quot;, which Unescape turns back into '"'.
            const size_t close = text_.find('"', position_ + 1);
            if (close == std::string_view::npos)
                Fail("unterminated string");
            current_ = {TokenKind::String, Unescape(text_.substr(position_ + 1, close - position_ - 1))};
            position_ = close + 1;
            return;
        }
        if (c == '*')
        {
            // Only the digits after '*' are kept, so "*3" gives the Count text "3".
            const size_t start = ++position_;
            while (position_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[position_])))
                ++position_;
            current_ = {TokenKind::Count, std::string(text_.substr(start, position_ - start))};
            return;
        }
        const size_t start = position_;
        while (position_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[position_])) &&
               text_[position_] != ',' && text_[position_] != '{' && text_[position_] != '}' &&
               text_[position_] != ':')
            ++position_;
        std::string word(text_.substr(start, position_ - start));
        // A word followed directly by ':' becomes a Key without the colon, so "Vertices:" gives
        // the Key "Vertices".
        if (position_ < text_.size() && text_[position_] == ':')
        {
            ++position_;
            current_ = {TokenKind::Key, std::move(word)};
            return;
        }
        if (word.empty())
            Fail(std::string("unexpected character '") + c + "'");
        // A word starting with a digit or sign is numeric; it is Real if it contains any of
        // ".eEna", so "1.5", "1e-3" and "-nan" are Real and "-7" is Integer. Other words, such as
        // "T" or "Y", become Word.
        const bool numeric =
            std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '+';
        if (!numeric)
            current_ = {TokenKind::Word, std::move(word)};
        else if (word.find_first_of(".eEna") != std::string::npos)
            current_ = {TokenKind::Real, std::move(word)};
        else
            current_ = {TokenKind::Integer, std::move(word)};
    }

    static std::string Unescape(std::string_view raw)
    {
        std::string text;
        for (size_t i = 0; i < raw.size(); ++i)
            if (raw.substr(i, 6) == "&quot;")
            {
                text.push_back('"');
                i += 5;
            }
            else
                text.push_back(raw[i]);
        return text;
    }

    Token Take()
    {
        Token token = current_;
        Advance();
        return token;
    }

    void Expect(TokenKind kind, const char* what)
    {
        if (current_.kind != kind)
            Fail(std::string("expected ") + what);
        Advance();
    }

    Value Scalar(const Token& token)
    {
        switch (token.kind)
        {
        case TokenKind::Integer:
            return static_cast<int64_t>(std::strtoll(token.text.c_str(), nullptr, 10));
        case TokenKind::Real:
            return std::strtod(token.text.c_str(), nullptr);
        case TokenKind::String:
            // String and Word tokens both become string values, so "T" and T give the same
            // property.
            return token.text;
        case TokenKind::Word:
            return token.text;
        default:
            Fail("expected a value");
        }
    }

    Value ReadArray(const Token& count)
    {
        Expect(TokenKind::Open, "'{' of an array");
        // An array body must start with the key "a:" and hold only comma-separated numbers.
        if (current_.kind != TokenKind::Key || current_.text != "a")
            Fail("expected 'a:' in an array");
        Advance();
        std::vector<Token> tokens;
        while (current_.kind == TokenKind::Integer || current_.kind == TokenKind::Real)
        {
            tokens.push_back(Take());
            if (current_.kind != TokenKind::Comma)
                break;
            Advance();
        }
        Expect(TokenKind::Close, "'}' of an array");
        // The declared count is compared with the number of values as text, so "*3" with three
        // values passes and "*03" fails.
        if (std::to_string(tokens.size()) != count.text)
            Fail("array count " + count.text + " does not match its " + std::to_string(tokens.size()) +
                 " values");
        // An array becomes int64 values only when every token is an Integer; a single Real turns
        // the whole array into doubles. An empty array gives an empty int64 vector.
        bool integers = true;
        for (const Token& token : tokens)
            integers = integers && token.kind == TokenKind::Integer;
        if (integers)
        {
            std::vector<int64_t> values;
            for (const Token& token : tokens)
                values.push_back(std::strtoll(token.text.c_str(), nullptr, 10));
            return values;
        }
        std::vector<double> values;
        for (const Token& token : tokens)
            values.push_back(std::strtod(token.text.c_str(), nullptr));
        return values;
    }

    Node ReadNode()
    {
        if (current_.kind != TokenKind::Key)
            Fail("expected a node name");
        Node node;
        node.name = Take().text;
        // A Count token right after the name means the node's only property is an array.
        if (current_.kind == TokenKind::Count)
            node.properties.push_back(ReadArray(Take()));
        else if (current_.kind != TokenKind::Open && current_.kind != TokenKind::Key &&
                 current_.kind != TokenKind::Close && current_.kind != TokenKind::End)
        {
            node.properties.push_back(Scalar(Take()));
            while (current_.kind == TokenKind::Comma)
            {
                Advance();
                node.properties.push_back(Scalar(Take()));
            }
        }
        // Children are read until the matching '}'; reaching the end of the text first is an error
        // naming the node.
        if (current_.kind == TokenKind::Open)
        {
            Advance();
            while (current_.kind != TokenKind::Close)
            {
                if (current_.kind == TokenKind::End)
                    Fail("unclosed block of \"" + node.name + "\"");
                node.children.push_back(ReadNode());
            }
            Advance();
        }
        return node;
    }

    std::string_view text_;
    size_t position_ = 0;
    size_t line_ = 1;
    Token current_;
};

} // namespace

Document ReadAscii(std::string_view text)
{
    return AsciiReader(text).Read();
}

} // namespace zu::testing::fbx
