// The library's entry. It sits at the top of the core, so that the core object below is handed the export
// pipeline as its driver without the API including the pipeline.
#include "api/DelvoAPI.h"
#include "export/ExportMediaSourceTracks.h"

#include <memory>

// Not noexcept: an exception of the initialisation reaches the caller, after the object is released.
extern "C" ZU_DELVO_API zu::api::IDelvoAPI* CreateDelvoAPI()
{
    return zu::api::CreateDelvoAPIWithDriver(std::make_shared<zu::dlvo::exporter::PipelineExportDriver>());
}
