#pragma once

#include "query/INode.h"

namespace zu::dlvo::query
{

// The process-wide default filters, made on first use and shared by every query.
const PredicatePtr& AnyNamePredicate();    // ".*"
const PredicatePtr& HerdNamePredicate();   // ".*.herd"
const PredicatePtr& TakeFolderPredicate(); // "Take"
const PredicatePtr& AnySamplePredicate();  // every sample

} // namespace zu::dlvo::query
