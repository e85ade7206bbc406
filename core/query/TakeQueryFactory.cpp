/*
 * Builds a take query of five levels: any project and session name, take folders, file names
 * matching kTakeFilePattern, and a take-hash filter on the data.
 */
#include "query/TakeQueryFactory.h"

#include "query/DefaultPredicates.h"
#include "query/DirectoryEntryPredicate.h"
#include "query/TakeHashPredicate.h"

namespace zu::dlvo::query
{

ComponentList TakeQueryFactory::Create() const
{
    const PredicatePtr& any = AnyNamePredicate();
    return {Choose("Project", any), Choose("Session", any), Choose("Take", TakeFolderPredicate()),
            Choose("File", std::make_shared<DirectoryEntryPredicate>(kTakeFilePattern)),
            Choose("Data", std::make_shared<TakeHashPredicate>(false))};
}

} // namespace zu::dlvo::query
