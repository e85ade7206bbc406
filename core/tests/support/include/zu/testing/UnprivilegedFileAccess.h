#pragma once

#include <filesystem>
#include <string>

#include <sys/types.h>

namespace zu::testing
{

// Permission checks do not bind the superuser, and CI runs as the superuser. While this lives, the
// constructing thread runs as the user "nobody" (its real and effective user and group ids, which drops the
// superuser's capabilities with them; the saved user id stays the superuser's, to come back). The work
// folder (with what it holds) is given to that user first, so the test works in it as its owner. For a
// user that is not the superuser it changes nothing. Other threads keep their identity.
class UnprivilegedFileAccess
{
public:
    explicit UnprivilegedFileAccess(const std::filesystem::path& workFolder);
    ~UnprivilegedFileAccess();
    UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
    UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

    // False when the superuser could not take the unprivileged identity; Reason() says why.
    bool Holds() const { return reason_.empty(); }
    const std::string& Reason() const { return reason_; }

private:
    bool switched_ = false;
    std::string reason_;
};

} // namespace zu::testing
