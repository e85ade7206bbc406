/*
 * Builds the level lists of two walks: recording samples and take data. Each level takes the
 * component set for its name through SetPredicate or SetComponent, or else one default predicate.
 * The shared defaults are static locals, made once on first use and reused by every query.
 */
#include "query/QueryFactory.h"

#include "query/Predicates.h"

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
    static const PredicatePtr predicate = std::make_shared<DirectoryEntryPredicate>("Take");
    return predicate;
}

const PredicatePtr& AnySamplePredicate()
{
    static const PredicatePtr predicate = std::make_shared<HeaderAnyPredicate>();
    return predicate;
}

ComponentList QueryFactory::Create() const
{
    const PredicatePtr& any = AnyNamePredicate();
    return {Choose("Project", any),
            Choose("Session", any),
            Choose("MediaSourceType", any),
            Choose("MediaId", any),
            Choose("File", HerdNamePredicate()),
            Choose("Data", AnySamplePredicate())};
}

QueryFactory& QueryFactory::SetPredicate(const std::string& level, PredicatePtr predicate)
{
    // A null predicate is ignored, so the level keeps its earlier override or default.
    if (predicate != nullptr)
    {
        SetComponent(Component{level, {std::move(predicate)}});
    }
    return *this;
}

QueryFactory& QueryFactory::SetPredicate(const std::string& level, std::string_view expression)
{
    return SetComponent(Component{level, {std::make_shared<DirectoryEntryPredicate>(expression)}});
}

QueryFactory& QueryFactory::SetComponent(Component component)
{
    // The key is copied first so it does not alias the component moved into the map.
    std::string level = component.level;
    overrides_.insert_or_assign(std::move(level), std::move(component));
    return *this;
}

Component QueryFactory::Choose(const std::string& level, const PredicatePtr& defaultPredicate) const
{
    const auto found = overrides_.find(level);
    if (found != overrides_.end())
    {
        // An override replaces the level's whole predicate list, not just the default predicate.
        return found->second;
    }
    return Component{level, {defaultPredicate}};
}

ComponentList TakeQueryFactory::Create() const
{
    const PredicatePtr& any = AnyNamePredicate();
    // The file and data predicates are made anew on each call; TakeHashPredicate(false) accepts
    // every take that can be loaded.
    return {Choose("Project", any), Choose("Session", any), Choose("Take", TakeFolderPredicate()),
            Choose("File", std::make_shared<DirectoryEntryPredicate>(kTakeFilePattern)),
            Choose("Data", std::make_shared<TakeHashPredicate>(false))};
}

} // namespace zu::dlvo::query
