#include "api/DelvoAPI.h"

// Not noexcept: an exception of the initialisation reaches the caller, after the object is released.
extern "C" ZU_DELVO_API zu::api::IDelvoAPI* CreateDelvoAPI()
{
    zu::utility::OwnedPtr<zu::api::DelvoAPI> object(new zu::api::DelvoAPI());
    if (!object->Initialize())
    {
        return nullptr;
    }
    return object.release();
}

namespace zu::api
{
std::shared_ptr<IDelvoAPI> CreateDelvoAPIShared()
{
    IDelvoAPI* object = CreateDelvoAPI();
    if (object == nullptr)
    {
        return nullptr;
    }
    return std::shared_ptr<IDelvoAPI>(object, utility::Releaser());
}
} // namespace zu::api
