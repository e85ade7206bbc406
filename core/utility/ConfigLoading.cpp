/*
 * Reads JSON configuration into compound containers and can replace ${NAME} references in their
 * text members. A file path is checked for existence, type and read access, then read and handed
 * to the string loader. That loader parses into the target and then runs the breadth-first
 * expansion. The LoadConfig overloads wrap the same loaders around a newly allocated compound and
 * return it only when loading succeeds.
 */
#include "utility/ConfigLoading.h"

#include "containers/CompoundReaders.h"
#include "containers/ValueAccess.h"
#include "log/Log.h"
#include "utility/EnvironmentExpansion.h"
#include "utility/FileReading.h"
#include "json/JsonReading.h"

#include <system_error>
#include <typeinfo>

#include <unistd.h>

namespace zu::utility
{
namespace
{

using namespace zu::containers;

void LogConfigError(const std::string& message)
{
    zu::log::Log(zu::log::Level::Error, "zu::utility::LoadConfig", message);
}

/// The object a member holds, or null when it holds none of that interface.
template <class I>
I* HeldObject(ISharedTypelessObject& member)
{
    // Checking the label first means the exception handles only the empty case.
    if (!HoldsType<I>(&member))
    {
        return nullptr;
    }
    try
    {
        return GetObject<I>(member);
    }
    catch (const std::bad_cast&)
    {
        return nullptr; // labelled, but empty
    }
}

/// Whether the path names a regular file; `unreachable` tells a failing query from a missing file.
bool IsRegularFile(const std::filesystem::path& path, bool& unreachable)
{
    std::error_code error;
    // The error_code overload does not throw; a failed query gives file_type::none, which marks
    // the path unreachable, while a missing file gives not_found.
    const auto status = std::filesystem::status(path, error);
    unreachable = status.type() == std::filesystem::file_type::none;
    return std::filesystem::is_regular_file(status);
}

template <class Load>
OwnedPtr<ICompoundObject> LoadIntoNewCompound(Load load)
{
    OwnedPtr<ICompoundObject> compound(ZuCompoundObjectAllocator());
    // A failed allocation and a failed load both give null.
    if (!compound || !load(compound.get()))
    {
        return nullptr;
    }
    return compound;
}

} // namespace

OwnedPtr<ICompoundObject> LoadConfig(std::string_view text, ConfigTexts texts)
{
    // The lambda captures by reference; it runs before LoadConfig returns.
    return LoadIntoNewCompound([&](ICompoundObject* target)
                               { return LoadConfigFromString(text, texts, target); });
}

OwnedPtr<ICompoundObject> LoadConfig(const std::filesystem::path& path, ConfigTexts texts)
{
    return LoadIntoNewCompound([&](ICompoundObject* target)
                               { return LoadConfigFromFile(path, texts, target); });
}

bool LoadConfigFromString(std::string_view text, ConfigTexts texts, ICompoundObject* target)
{
    // A null target fails before any parsing.
    if (target == nullptr || !ReadJson(text, target))
    {
        return false;
    }
    // Expansion happens only after a successful parse.
    if (texts == ConfigTexts::kExpandVariables)
    {
        ExpandConfigStrings(target);
    }
    return true;
}

bool LoadConfigFromFile(const std::filesystem::path& path, ConfigTexts texts, ICompoundObject* target)
{
    bool unreachable = false;
    const bool regular = IsRegularFile(path, unreachable);
    // Whether this process may read the file, as the system decides, not by the owner's mode bits alone.
    if (unreachable || (regular && ::access(path.c_str(), R_OK) != 0))
    {
        // Covers both a failed status query and a regular file that access() refuses; a missing
        // path is not unreachable and falls through to the next check.
        LogConfigError("User 'Owner' has no read access to path \"" + path.string() + "\"");
        return false;
    }
    if (!regular)
    {
        // Missing paths, folders and other non-regular files end up here.
        LogConfigError("Path \"" + path.string() + "\" is invalid");
        return false;
    }
    // The extension check happens in ReadFileWithExtension; an empty result gives false with no
    // message here.
    const auto text = ReadFileWithExtension(path, "json");
    if (!text)
    {
        return false;
    }
    return LoadConfigFromString(*text, texts, target);
}

void ExpandConfigStrings(ICompoundObject* root)
{
    // Breadth first: each compound's nested compounds join the back of the queue; a null root is
    // skipped by ExpandCompoundStrings.
    std::deque<ICompoundObject*> queue{root};
    while (!queue.empty())
    {
        ICompoundObject* compound = queue.front();
        queue.pop_front();
        ExpandCompoundStrings(compound, queue);
    }
}

void ExpandCompoundStrings(ICompoundObject* compound, std::deque<ICompoundObject*>& queue)
{
    if (compound == nullptr)
    {
        return;
    }
    for (const std::string& name : GetNames(*compound))
    {
        const OwnedPtr<ISharedTypelessObject> member(compound->Get(name.c_str()));
        // Names whose lookup gives nothing are skipped.
        if (!member)
        {
            continue;
        }
        if (auto* nested = HeldObject<ICompoundObject>(*member))
        {
            // The parent keeps the nested compound alive while the walk runs.
            queue.push_back(nested);
        }
        else if (auto* text = HeldObject<IStringObject>(*member))
        {
            // Set receives the expanded copy; the c_str pointer stays valid until the end of this
            // statement.
            text->Set(ExpandEnvironmentVariables(text->CStr()).c_str());
        }
    }
}

} // namespace zu::utility
