#pragma once

#include "query/Query.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zu::dlvo::query
{

// One level of the recordings folder's layout: the prototype of the node kind standing there (not
// owned) and the levels below it.
struct Schema
{
    std::string name;
    const INode* prototype = nullptr;
    std::map<std::string, std::unique_ptr<Schema>, std::less<>> children;

    // Null when no child level has that name.
    const Schema* FindChild(std::string_view level) const;
    Schema& AddChild(std::string childName, const INode* childPrototype);
};

// The one process-wide layout, built on first use and never changed: its "Root" level.
const Schema& GetDefaultSchema();

} // namespace zu::dlvo::query
