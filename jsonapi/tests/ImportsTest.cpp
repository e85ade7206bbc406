// What the facade library takes from the core library: the creation of the core object and of export
// contexts, nothing else; the rest goes through the objects' virtual operations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace
{
using namespace ::testing;

struct DynamicSymbol
{
    char type;
    std::string name;
};

// Runs `nm -D` with the given option on the library path, which is quoted in single quotes for the
// shell, and parses each output row. If the pipe cannot be opened, the list comes back empty.
std::vector<DynamicSymbol> DynamicSymbols(const std::string& library, const char* filter)
{
    const std::string command = std::string("nm -D ") + filter + " '" + library + "'";
    std::vector<DynamicSymbol> symbols;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return symbols;
    }
    // fgets reads at most 4095 characters per call. A longer row would arrive in pieces, and each
    // piece would be parsed as a row of its own.
    char line[4096];
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
    {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
        {
            words.push_back(word);
        }
        // Rows with fewer than two words are skipped. The type is the first character of the
        // second-to-last word and the name is the last word, so a row such as `U free` gives type
        // 'U' and name `free`.
        if (words.size() >= 2)
        {
            symbols.push_back({words[words.size() - 2].front(), words.back()});
        }
    }
    pclose(pipe);
    return symbols;
}

// A prefix test, since rfind from position 0 only matches at the start. The three prefixes are the
// mangled forms of typeinfo, vtable and typeinfo name.
bool IsTypeRecord(const std::string& name)
{
    return name.rfind("_ZTI", 0) == 0 || name.rfind("_ZTV", 0) == 0 || name.rfind("_ZTS", 0) == 0;
}

TEST(ImportsTest, FacadeImportsOnlyTheTwoCreationFunctionsOfTheCore)
{
    std::set<std::string> coreFunctions;
    for (const DynamicSymbol& symbol : DynamicSymbols(ZU_CORE_LIBRARY, "--defined-only"))
    {
        // nm letters for text, weak and indirect-function symbols: the core's defined functions.
        if (symbol.type == 'T' || symbol.type == 'W' || symbol.type == 'i')
        {
            coreFunctions.insert(symbol.name);
        }
    }
    // Stops the test when the core's symbols could not be read, instead of reporting only a
    // mismatch further down.
    ASSERT_THAT(coreFunctions, Contains("CreateDelvoAPI"));

    std::set<std::string> imported;
    for (const DynamicSymbol& symbol : DynamicSymbols(ZU_FACADE_LIBRARY, "--undefined-only"))
    {
        // References to core vtables and type records are left out; only core functions count as
        // imports.
        if (!IsTypeRecord(symbol.name) && coreFunctions.count(symbol.name) != 0)
        {
            imported.insert(symbol.name);
        }
    }
    EXPECT_EQ((std::set<std::string>{"CreateDelvoAPI", "ZuContextDefaultAllocator"}), imported);
}

TEST(ImportsTest, FacadeExportsItsInterface)
{
    std::set<std::string> exported;
    for (const DynamicSymbol& symbol : DynamicSymbols(ZU_FACADE_LIBRARY, "--defined-only"))
    {
        if (symbol.type == 'T')
        {
            exported.insert(symbol.name);
        }
    }
    EXPECT_THAT(exported, IsSupersetOf({"_ZN2zu3api13IDelvoJsonAPI6CreateEv",
                                        "_ZNK2zu3api13IDelvoJsonAPI8GetTakesB5cxx11Ev",
                                        "_ZNK2zu3api13IDelvoJsonAPI6ErrorsB5cxx11Ev"}));
    // Every exported text symbol must carry the interface name, so no other function leaks out of
    // the facade.
    for (const std::string& name : exported)
    {
        EXPECT_THAT(name, HasSubstr("IDelvoJsonAPI"));
    }
}
} // namespace
