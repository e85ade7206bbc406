#include "query/QueryFactory.h"

#include "query/DefaultPredicates.h"
#include "query/DirectoryEntryPredicate.h"

namespace zu::dlvo::query
{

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
    std::string level = component.level;
    overrides_.insert_or_assign(std::move(level), std::move(component));
    return *this;
}

Component QueryFactory::Choose(const std::string& level, const PredicatePtr& defaultPredicate) const
{
    const auto found = overrides_.find(level);
    if (found != overrides_.end())
    {
        return found->second;
    }
    return Component{level, {defaultPredicate}};
}

} // namespace zu::dlvo::query
