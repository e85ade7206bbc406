// The program reaches the exporter through the facade's exported interface only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace
{
using namespace ::testing;

// Checks, through the dynamic symbol tables, that the program's imports from the facade library
// are only symbols naming IDelvoJsonAPI, its Create factory among them, and that its imports from
// the core library are only symbols starting with "_ZT". In the Itanium mangling, "_ZT" is the
// prefix used for vtables and type info. DynamicSymbolNames runs nm -D with the given filter and
// keeps one name per output line, and gives an empty set when popen fails. Intersection keeps the
// names found in both sets.
std::set<std::string> DynamicSymbolNames(const std::string& file, const char* filter)
{
    const std::string command = std::string("nm -D ") + filter + " '" + file + "'";
    std::set<std::string> names;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return names;
    }
    char line[4096];
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
    {
        std::istringstream fields(line);
        std::string last;
        // Keeps the last field because nm prints an address and a type letter before the name, and
        // undefined symbols have no address, so the field count differs from line to line.
        for (std::string word; fields >> word;)
        {
            last = word;
        }
        names.insert(last);
    }
    pclose(pipe);
    return names;
}

std::set<std::string> Intersection(const std::set<std::string>& left, const std::set<std::string>& right)
{
    std::set<std::string> both;
    for (const std::string& name : left)
    {
        if (right.count(name) != 0)
        {
            both.insert(name);
        }
    }
    return both;
}

TEST(ImportsTest, ProgramImportsTheFacadeInterfaceOnly)
{
    const std::set<std::string> imported = DynamicSymbolNames(ZU_CLI, "--undefined-only");
    const std::set<std::string> fromFacade =
        Intersection(imported, DynamicSymbolNames(ZU_FACADE_LIBRARY, "--defined-only"));
    EXPECT_THAT(fromFacade, Contains("_ZN2zu3api13IDelvoJsonAPI6CreateEv"));
    for (const std::string& name : fromFacade)
    {
        EXPECT_THAT(name, HasSubstr("IDelvoJsonAPI"));
    }
    // Each passes on an empty set, so importing nothing from the core library also passes.
    EXPECT_THAT(Intersection(imported, DynamicSymbolNames(ZU_CORE_LIBRARY, "--defined-only")),
                Each(StartsWith("_ZT")));
}
} // namespace
