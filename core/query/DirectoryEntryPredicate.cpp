/*
 * Compiles the expression once and tests only the final name of each entry's path against it.
 */
#include "query/DirectoryEntryPredicate.h"

namespace zu::dlvo::query
{

DirectoryEntryPredicate::DirectoryEntryPredicate(std::string_view expression)
    : expression_(expression.begin(), expression.end(), boost::regex::perl)
{
}

bool DirectoryEntryPredicate::Evaluate(const std::filesystem::directory_entry& entry) const
{
    // For example, "/rec/Take1" is tested as "Take1".
    const std::string name = entry.path().filename().string();
    return boost::regex_search(name, expression_);
}

} // namespace zu::dlvo::query
