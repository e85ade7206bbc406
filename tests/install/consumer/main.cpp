// Lists the takes below the recordings folder given as the argument through the installed JSON facade.
// It also includes every public header of the core and the containers, which must compile on their own.
#include "zu/api/DelvoPreferences.h"
#include "zu/api/IDelvoAPI.h"
#include "zu/api/IDelvoJsonAPI.h"
#include "zu/api/ModelAllocators.h"
#include "zu/containers/Allocators.h"
#include "zu/containers/Containers.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: ZuDelvoConsumer <recordings folder>\n";
        return 2;
    }
    const std::unique_ptr<zu::api::IDelvoJsonAPI> facade = zu::api::IDelvoJsonAPI::Create();
    if (!facade)
        return 1;
    const std::string recordings = argv[1];
    if (!facade->SetPreferences("{\"HarrowenRecordingsRootPath\": \"" + recordings + "\"}"))
    {
        std::cerr << facade->Errors() << '\n';
        return 1;
    }
    std::cout << facade->GetTakes() << '\n';
    return 0;
}
