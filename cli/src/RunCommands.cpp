/*
 * Runs the parsed commands on a facade built by the factory, in a fixed order: create, set
 * preferences, list takes, export, and then read the accumulated errors. A listing and an export
 * may both run, but only the last answer is kept. If Errors() reports anything other than "[]",
 * the result is dropped and the errors are printed wrapped in an object. RunCommands turns any
 * std::exception into one JSON error line.
 */
#include "RunCommands.h"

#include "JsonText.h"
#include "WriteLine.h"

#include <exception>
#include <string>

namespace zu::cli
{
namespace
{
// The exact text that Errors() is compared with; any other answer, including one that differs only
// in spacing, counts as errors.
constexpr const char* kNoErrors = "[]";

int RunFacade(const CommandLineOptions& options, const FacadeFactory& createFacade, std::ostream& out,
              std::ostream& err)
{
    const std::unique_ptr<api::IDelvoJsonAPI> facade = createFacade();
    if (!facade)
    {
        WriteLine(out, "Failed to initialize the Json API. Exiting.");
        return 1;
    }
    if (!facade->SetPreferences(options.preferences))
    {
        WriteLine(out, "Failed to set the settings. Exiting.");
        return 1;
    }
    std::string result;
    if (options.takes)
    {
        WriteLine(out, "");
        WriteLine(err, "Recorded takes:");
        result = facade->GetTakes();
    }
    if (options.exportTake)
    {
        WriteLine(out, "");
        WriteLine(err, "Exporting take with ID \"" + options.exportId + "\":");
        // This overwrites a listing's result, so when both commands run only the export answer is
        // printed.
        result = facade->ExportTake(options.exportId, options.timecodeRange);
    }
    // The errors are read once, after all the commands, so a failure in either command replaces
    // the whole result.
    const std::string errors = facade->Errors();
    if (errors != kNoErrors)
    {
        WriteLine(err, "{\"errors\":" + errors + "}");
    }
    else
    {
        WriteLine(err, result);
    }
    WriteLine(out, "");
    return 0;
}
} // namespace

std::string ExceptionLine(const char* what)
{
    // A null what gives an empty message instead of building a string from a null pointer.
    return std::string(R"({"errors":[{"value":1,"category":"Exception","message":")") +
           EscapeJsonText(what == nullptr ? "" : what) + R"("}]})";
}

int RunCommands(const CommandLineOptions& options, const FacadeFactory& createFacade, std::ostream& out,
                std::ostream& err)
{
    try
    {
        return RunFacade(options, createFacade, out, err);
    }
    catch (const std::exception& exception)
    {
        WriteLine(err, ExceptionLine(exception.what()));
        // Only exceptions derived from std::exception are caught here; the exit code stays 0, as
        // for answered commands.
        return 0;
    }
}
} // namespace zu::cli
