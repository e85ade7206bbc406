#pragma once

#include "query/IQueryPredicate.h"

#include <boost/regex.hpp>

#include <filesystem>
#include <string_view>

namespace zu::dlvo::query
{

// Accepts an entry whose name contains a match of a regular expression (Perl syntax, case-sensitive);
// only "^" and "$" in the expression anchor it.
class DirectoryEntryPredicate : public ITypedPredicate<std::filesystem::directory_entry>
{
public:
    // boost::regex_error for a text that is no valid expression.
    explicit DirectoryEntryPredicate(std::string_view expression);

    std::string_view GetName() const override { return "DirectoryEntryPredicate"; }
    std::string_view GetDescription() const override
    {
        return "Filters directories or files    based on a regular expression";
    }
    bool Evaluate(const std::filesystem::directory_entry& entry) const override;

private:
    boost::regex expression_;
};

} // namespace zu::dlvo::query
