#include "RunCommands.h"

#include "JsonText.h"

#include <exception>
#include <string>

namespace zu::cli
{
namespace
{
constexpr const char* kNoErrors = "[]";

int RunFacade(const CommandLineOptions& options, const FacadeFactory& createFacade, std::ostream& out,
              std::ostream& err)
{
    const std::unique_ptr<api::IDelvoJsonAPI> facade = createFacade();
    if (!facade)
    {
        out << "Failed to initialize the Json API. Exiting." << std::endl;
        return 1;
    }
    if (!facade->SetPreferences(options.preferences))
    {
        out << "Failed to set the settings. Exiting." << std::endl;
        return 1;
    }
    std::string result;
    if (options.takes)
    {
        out << std::endl;
        err << "Recorded takes:" << std::endl;
        result = facade->GetTakes();
    }
    if (options.exportTake)
    {
        out << std::endl;
        err << "Exporting take with ID \"" << options.exportId << "\":" << std::endl;
        result = facade->ExportTake(options.exportId, options.timecodeRange);
    }
    const std::string errors = facade->Errors();
    if (errors != kNoErrors)
    {
        err << "{\"errors\":" << errors << "}" << std::endl;
    }
    else
    {
        err << result << std::endl;
    }
    out << std::endl;
    return 0;
}
} // namespace

std::string ExceptionLine(const char* what)
{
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
        err << ExceptionLine(exception.what()) << std::endl;
        return 0;
    }
}
} // namespace zu::cli
