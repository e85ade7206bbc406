/*
 * Hands out four shared filters, each built once on its first call. Function-local statics make
 * that first construction thread-safe, and callers get a reference that stays valid for the life
 * of the process.
 */
#include "query/DefaultPredicates.h"

#include "query/DirectoryEntryPredicate.h"
#include "query/HeaderAnyPredicate.h"

namespace zu::dlvo::query
{

const PredicatePtr& AnyNamePredicate()
{
    static const PredicatePtr predicate = std::make_shared<DirectoryEntryPredicate>(".*");
    return predicate;
}

const PredicatePtr& HerdNamePredicate()
{
    static const PredicatePtr predicate = std::make_shared<DirectoryEntryPredicate>(".*.herd");
    return predicate;
}

const PredicatePtr& TakeFolderPredicate()
{
    // This is a search, not a full match: any name containing "Take", such as "Take3", passes.
    static const PredicatePtr predicate = std::make_shared<DirectoryEntryPredicate>("Take");
    return predicate;
}

const PredicatePtr& AnySamplePredicate()
{
    static const PredicatePtr predicate = std::make_shared<HeaderAnyPredicate>();
    return predicate;
}

} // namespace zu::dlvo::query
