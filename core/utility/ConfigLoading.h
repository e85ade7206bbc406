#pragma once

#include "zu/containers/Containers.h"

#include <deque>
#include <filesystem>
#include <string_view>

// Configuration files: JSON objects whose text values may refer to environment variables as ${NAME}.
// Problems are logged under "zu::utility::LoadConfig" (file checks) or "zu::utility::ReadJson" (parsing).
namespace zu::utility
{

/// What becomes of the ${NAME} references in the texts read.
enum class ConfigTexts
{
    kAsWritten,
    kExpandVariables,
};

/// A new compound read from the text; null on failure.
OwnedPtr<zu::containers::ICompoundObject> LoadConfig(std::string_view text, ConfigTexts texts);

/// A new compound read from the file, as `LoadConfigFromFile` checks and reads it; null on failure.
OwnedPtr<zu::containers::ICompoundObject> LoadConfig(const std::filesystem::path& path, ConfigTexts texts);

/// Reads the text into the caller's compound (which is not cleared on failure), then expands its texts
/// when asked.
bool LoadConfigFromString(std::string_view text, ConfigTexts texts, zu::containers::ICompoundObject* target);

/// Reads a readable regular file with the extension "json" (any ASCII case, or none) into the caller's
/// compound. A wrong extension gives false without a message.
bool LoadConfigFromFile(const std::filesystem::path& path, ConfigTexts texts,
                        zu::containers::ICompoundObject* target);

/// Expands ${NAME} references in every text member of the tree, level by level. Texts inside lists and
/// vectors are left alone.
void ExpandConfigStrings(zu::containers::ICompoundObject* root);

/// Expands the text members of one compound and queues its nested compounds.
void ExpandCompoundStrings(zu::containers::ICompoundObject* compound,
                           std::deque<zu::containers::ICompoundObject*>& queue);

} // namespace zu::utility
