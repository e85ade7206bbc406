#pragma once

// Log contexts of the preference code.
namespace zu::dlvo
{
inline constexpr const char* kUserPreferencesContext = "UserPreferences";
inline constexpr const char* kDelvoApiContext = "DelvoAPI";
} // namespace zu::dlvo
