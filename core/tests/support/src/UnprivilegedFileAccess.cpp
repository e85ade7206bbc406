#include "zu/testing/UnprivilegedFileAccess.h"

#include <system_error>

#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zu::testing
{
namespace
{

// Debian's "nobody" and "nogroup", also where the user database has no entry.
constexpr uid_t kNobodyUser = 65534;
constexpr gid_t kNobodyGroup = 65534;

void GiveTo(const std::filesystem::path& folder, uid_t user, gid_t group)
{
    std::error_code error;
    ::lchown(folder.c_str(), user, group);
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        ::lchown(it->path().c_str(), user, group);
    }
}

// The system calls themselves change the calling thread only; the C library's wrappers would change
// every thread of the process. The saved user id stays 0, so the thread can take its identity back.
bool SetThreadIdentity(uid_t user, gid_t group)
{
    if (user != 0)
    {
        return ::syscall(SYS_setresgid, group, group, 0) == 0 && ::syscall(SYS_setresuid, user, user, 0) == 0;
    }
    return ::syscall(SYS_setresuid, 0, 0, 0) == 0 && ::syscall(SYS_setresgid, 0, 0, 0) == 0;
}

} // namespace

UnprivilegedFileAccess::UnprivilegedFileAccess(const std::filesystem::path& workFolder)
{
    if (::geteuid() != 0)
    {
        return;
    }
    uid_t user = kNobodyUser;
    gid_t group = kNobodyGroup;
    if (const passwd* entry = ::getpwnam("nobody"))
    {
        user = entry->pw_uid;
        group = entry->pw_gid;
    }
    GiveTo(workFolder, user, group);
    switched_ = true;
    if (!SetThreadIdentity(user, group) || ::geteuid() != user)
    {
        reason_ = "the superuser could not take the identity of \"nobody\" (setresuid)";
    }
}

UnprivilegedFileAccess::~UnprivilegedFileAccess()
{
    if (switched_)
    {
        SetThreadIdentity(0, 0);
    }
}

} // namespace zu::testing
