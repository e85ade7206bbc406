#pragma once

#include "query/Query.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace zu::dlvo::query
{

// The process-wide default filters, made on first use and shared by every query.
const PredicatePtr& AnyNamePredicate();    // ".*"
const PredicatePtr& HerdNamePredicate();   // ".*.herd"
const PredicatePtr& TakeFolderPredicate(); // "Take"
const PredicatePtr& AnySamplePredicate();  // every sample

// Assembles the components of a sample query, with a default filter per level that callers may replace.
class QueryFactory
{
public:
    QueryFactory() = default;
    QueryFactory(const QueryFactory&) = default;
    QueryFactory& operator=(const QueryFactory&) = default;
    virtual ~QueryFactory() = default;

    // "Project", "Session", "MediaSourceType", "MediaId", "File", "Data"; each level with a stored override
    // gets the override's whole component.
    virtual ComponentList Create() const;

    // Replaces the level's filter with the predicate; an empty pointer changes nothing.
    QueryFactory& SetPredicate(const std::string& level, PredicatePtr predicate);
    QueryFactory& SetPredicate(const std::string&, std::nullptr_t) { return *this; }
    // Replaces the level's filter with a name search for the regular expression; boost::regex_error for
    // a text that is no valid expression. An empty text accepts every name.
    QueryFactory& SetPredicate(const std::string& level, std::string_view expression);
    QueryFactory& SetPredicate(const std::string& level, const char* expression)
    {
        return SetPredicate(level, std::string_view(expression != nullptr ? expression : ""));
    }
    // Stores the component as the override of its own level.
    QueryFactory& SetComponent(Component component);

protected:
    // The override of the level, else the level with the default predicate.
    Component Choose(const std::string& level, const PredicatePtr& defaultPredicate) const;

private:
    std::map<std::string, Component, std::less<>> overrides_;
};

// The take-file name filter: a UUID of hex digits of either case followed by ".json" (any character
// before "json").
inline constexpr std::string_view kTakeFilePattern =
    "^[0-9a-fA-F]{8}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{12}.json$";

// Assembles the components of a take query.
class TakeQueryFactory : public QueryFactory
{
public:
    // "Project", "Session", "Take", "File", "Data"; each level with a stored override gets the
    // override's whole component.
    ComponentList Create() const override;
};

} // namespace zu::dlvo::query
