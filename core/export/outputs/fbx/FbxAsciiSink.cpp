/*
 * Writes FBX nodes as tab-indented text straight to the stream, with no buffering. A stack of open
 * nodes decides what each line needs. BeginNode writes the "Name: values" line and pushes an
 * entry. The first child of a node calls OpenBlockOfParent, which adds " {" to the parent's line.
 * EndNode pops the entry and either closes the block or ends the line. Calls must nest: every
 * BeginNode needs its EndNode before Finish, which throws on an open node or a failed stream.
 */
#include "export/outputs/fbx/FbxAsciiSink.h"

#include <charconv>
#include <type_traits>

namespace zu::dlvo::exporter::fbx
{

FbxAsciiSink::FbxAsciiSink(std::ostream& out) : out_(out)
{
    // The two comment lines are written once, before any node, so every node follows them.
    out_ << "; FBX 7.4.0 project file\n"
            "; ----------------------------------------------------\n";
}

void FbxAsciiSink::Indent(size_t depth)
{
    for (size_t i = 0; i < depth; ++i)
    {
        out_.put('\t');
    }
}

void FbxAsciiSink::OpenBlockOfParent()
{
    // The brace goes on the parent's line only when its first child arrives; later children find
    // hasChildren already set, and a top-level node has no parent to open.
    if (open_.empty() || open_.back().hasChildren)
    {
        return;
    }
    open_.back().hasChildren = true;
    out_ << " {\n";
}

void FbxAsciiSink::BeginNode(std::string_view name, const std::vector<FbxValue>& properties, NodeScope scope)
{
    OpenBlockOfParent();
    if (open_.empty())
    {
        // Each top-level node is preceded by a blank line.
        out_.put('\n');
    }
    // The depth is the number of open ancestors, so a child of a top-level node gets one tab.
    Indent(open_.size());
    out_ << name << ": ";
    for (size_t i = 0; i < properties.size(); ++i)
    {
        // As SDK files: a string follows ", ", a number a bare ",". Readers such as three.js split number
        // lists at the comma and read " 2" as NaN.
        if (i > 0)
        {
            out_ << (std::holds_alternative<std::string>(properties[i]) ? ", " : ",");
        }
        WriteValue(properties[i]);
    }
    // Pushed after the line is written, so children indent one deeper. A node with no properties
    // is always scoped: "References: " ends as " {" then "}" rather than a bare line.
    open_.push_back({false, scope == NodeScope::Always || properties.empty()});
}

void FbxAsciiSink::EndNode()
{
    // Copied before the pop because the pop destroys the element; the remaining size is this
    // node's own depth, used for its closing brace.
    const OpenNode node = open_.back();
    open_.pop_back();
    if (node.hasChildren)
    {
        Indent(open_.size());
        out_ << "}\n";
    }
    else if (node.scoped)
    {
        out_ << " {\n";
        Indent(open_.size());
        out_ << "}\n";
    }
    else
    {
        // A leaf without scope just ends its line, after the last value or the "} " of an array.
        out_.put('\n');
    }
}

void FbxAsciiSink::Finish()
{
    if (!open_.empty())
    {
        throw FbxWriteError("unclosed node");
    }
    out_.flush();
    if (!out_)
    {
        throw FbxWriteError("write failed");
    }
}

// The text form is "Class::Name", for example "Model::cam" for class "Model" and name "cam".
std::string FbxAsciiSink::ObjectName(std::string_view objectClass, std::string_view name) const
{
    std::string joined(objectClass);
    joined.append("::");
    joined.append(name);
    return joined;
}

void FbxAsciiSink::WriteNumber(double value)
{
    char text[32];
    // to_chars writes the shortest text that reads back to the same value, without a terminating
    // zero, so only the bytes up to result.ptr are written.
    const auto result = std::to_chars(text, text + sizeof text, value);
    out_.write(text, result.ptr - text);
}

void FbxAsciiSink::WriteNumber(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out_.write(text, result.ptr - text);
}

template <class T>
void FbxAsciiSink::WriteArray(const std::vector<T>& values)
{
    // Called from BeginNode before the push, so open_.size() is the node's own depth: three keys
    // at depth 2 give "*3 {", then "a: 1,2,3" indented three tabs, then "} " indented two tabs.
    out_ << '*' << values.size() << " {\n";
    Indent(open_.size() + 1);
    out_ << "a: ";
    for (size_t i = 0; i < values.size(); ++i)
    {
        if (i > 0)
        {
            // Array items use a bare comma, so number lists split cleanly.
            out_.put(',');
        }
        if constexpr (std::is_floating_point_v<T>)
        {
            WriteNumber(values[i]);
        }
        else
        {
            out_ << values[i];
        }
    }
    out_.put('\n');
    Indent(open_.size());
    out_ << "} ";
}

void FbxAsciiSink::WriteValue(const FbxValue& value)
{
    std::visit(
        [&](const auto& v)
        {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
            {
                // Booleans are a single T or F.
                out_.put(v ? 'T' : 'F');
            }
            else if constexpr (std::is_floating_point_v<T>)
            {
                WriteNumber(v);
            }
            else if constexpr (std::is_same_v<T, int16_t>)
            {
                // A 16-bit integer is widened to int before streaming.
                out_ << static_cast<int>(v);
            }
            else if constexpr (std::is_arithmetic_v<T>)
            {
                out_ << v;
            }
            else if constexpr (std::is_same_v<T, std::string>)
            {
                out_.put('"');
                for (char c : v)
                {
                    // A double quote inside a string becomes &quot;, so the only bare quotes are
                    // the two that delimit the value.
                    if (c == '"')
                    {
                        out_ << "&quot;";
                    }
                    else
                    {
                        out_.put(c);
                    }
                }
                out_.put('"');
            }
            else if constexpr (std::is_same_v<T, FbxBytes>)
            {
                // Raw byte payloads are written as an empty quoted string; their bytes do not
                // appear in the text.
                out_ << "\"\"";
            }
            else
            {
                // The remaining alternatives are vectors, written as "*N { a: ... }" arrays.
                WriteArray(v);
            }
        },
        value);
}

} // namespace zu::dlvo::exporter::fbx
