/*
 * Parses the arguments, exits with 1 on refusal, and otherwise runs the commands on a newly
 * created JSON facade.
 */
#include "ParseCommandLine.h"
#include "RunCommands.h"

#include "zu/api/IDelvoJsonAPI.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::optional<zu::cli::CommandLineOptions> options =
        zu::cli::ParseCommandLine(argc, argv, std::cout);
    if (!options)
    {
        return 1;
    }
    // Messages go to standard output and JSON answers go to standard error.
    return zu::cli::RunCommands(*options, &zu::api::IDelvoJsonAPI::Create, std::cout, std::cerr);
}
