/*
 * Expands ${NAME} references by scanning a working copy, `work`, while building the output in
 * `result`. Each reference found is either replaced by its value in both, or, when unset, empty or
 * over budget, removed from `work` only, so the scan moves past it while `result` keeps it as
 * written. Inserted values are scanned again, so nested references expand, and a per-name count
 * plus a length cap bound the work.
 */
#include "utility/EnvironmentExpansion.h"

#include <cstdlib>
#include <map>

namespace zu::utility
{
namespace
{

constexpr std::string_view kReferenceMarks = "${}";

bool IsReferenceMark(char c)
{
    return kReferenceMarks.find(c) != std::string_view::npos;
}

std::string ReadVariable(std::string_view name)
{
    const std::string terminated(name);
    // getenv would stop at an embedded NUL and read a shorter, different name.
    if (terminated.find('\0') != std::string::npos)
    {
        return {};
    }
    const char* value = std::getenv(terminated.c_str());
    return value ? value : "";
}

/// Where the next search must start after `work` changed at `position`: earlier text held no reference,
/// so only one that reaches into the change can be new.
std::size_t RescanStart(std::string_view work, std::size_t position)
{
    // Example: in "${${A}}" with A = "B", the change at 2 leaves "${B}"; the run before 2 is empty
    // and preceded by "${", so the search restarts at 0 and finds ${B}.
    if (position >= 1 && work[position - 1] == '$')
    {
        return position - 1;
    }
    std::size_t runStart = position;
    while (runStart > 0 && !IsReferenceMark(work[runStart - 1]))
    {
        --runStart;
    }
    if (runStart >= 2 && work[runStart - 1] == '{' && work[runStart - 2] == '$')
    {
        return runStart - 2;
    }
    return position;
}

void ReplaceFirst(std::string& text, std::string_view token, std::string_view value)
{
    const auto position = text.find(token);
    if (position != std::string::npos)
    {
        text.replace(position, token.size(), value);
    }
}

} // namespace

std::optional<EnvironmentReference> FindEnvironmentReference(std::string_view text, std::size_t from)
{
    for (std::size_t start = text.find("${", from); start != std::string_view::npos;
         start = text.find("${", start + 1))
    {
        std::size_t end = start + 2;
        while (end < text.size() && !IsReferenceMark(text[end]))
        {
            ++end;
        }
        // Needs a closing "}" and at least one name character; "${}" or "${a$" fail and the search
        // resumes one past this "$".
        if (end < text.size() && text[end] == '}' && end > start + 2)
        {
            return EnvironmentReference{start, end + 1 - start, text.substr(start + 2, end - start - 2)};
        }
    }
    return std::nullopt;
}

std::string ExpandEnvironmentVariables(const std::string& text)
{
    std::string result = text;
    std::string work = text;
    // A text already longer than the cap may still be expanded as long as it does not grow.
    const std::size_t maxWorkLength = std::max(kMaxExpansionWorkLength, text.size());
    std::map<std::string, unsigned, std::less<>> expansions;
    std::size_t from = 0;
    while (const auto reference = FindEnvironmentReference(work, from))
    {
        const std::string token = work.substr(reference->position, reference->length);
        const std::string name(reference->name);
        const std::string value = ReadVariable(name);
        // A name seen for the first time starts at count 0.
        unsigned& count = expansions[name];
        // Past its budget, or when the text would grow without bound, a reference counts as unset.
        const bool expand = !value.empty() && count < kMaxExpansionsPerName &&
                            work.size() - token.size() + value.size() <= maxWorkLength;
        if (expand)
        {
            ++count;
            ReplaceFirst(result, token, value);
        }
        work.replace(reference->position, reference->length, expand ? value : std::string());
        from = RescanStart(work, reference->position);
    }
    return result;
}

} // namespace zu::utility
