/*
 * Runs a program as a child process and collects what it prints. RunProcess builds the argument
 * and environment arrays first, makes two close-on-exec pipes and forks; the child wires the pipes
 * to its stdout and stderr before execve. The parent drops its write ends, drains both pipes until
 * end of file and then reaps the child for its exit code. EndedProcessId forks a child that exits
 * at once and reaps it, giving the id of a process that has already ended.
 */
#include "zu/testing/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zu::testing
{

namespace
{

// Exit code of the child when redirection, chdir or execve fails.
constexpr int kExecFailed = 127;

class Pipe
{
public:
    Pipe()
    {
        // O_CLOEXEC keeps both ends out of any program that is exec'd, here or from other threads;
        // dup2 clears the flag only on the copies made onto 0, 1 and 2.
        if (::pipe2(ends_, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
    }
    ~Pipe()
    {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseRead() { Close(ends_[0]); }
    void CloseWrite() { Close(ends_[1]); }

private:
    static void Close(int& end)
    {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    int ends_[2] = {-1, -1};
};

// The inherited environment with the command's changes, as "NAME=value" texts.
std::vector<std::string> ChildEnvironment(const ProcessCommand& command)
{
    std::map<std::string, std::string> variables;
    // A later entry of the same name overwrites an earlier one; an entry without '=' is dropped.
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
    {
        const std::string text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : command.environment)
    {
        // A value replaces or adds the variable, and an empty optional removes it; the map sorts
        // the result by name.
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    std::vector<std::string> texts;
    for (const auto& [name, value] : variables)
        texts.push_back(name + "=" + value);
    return texts;
}

// The pointers point into texts, so texts must outlive argv or envp and stay unchanged while they
// are used; the trailing null ends the array as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Only async-signal-safe calls between fork and exec: the parent may run other threads.
[[noreturn]] void RunChild(const ProcessCommand& command, char* const* argv, char* const* envp, int out,
                           int err)
{
    // Stdin reads /dev/null, so a child that reads input sees end of file instead of waiting on
    // the test's input.
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
        ::dup2(err, STDERR_FILENO) < 0)
        ::_exit(kExecFailed);
    if (command.workingFolder && ::chdir(command.workingFolder->c_str()) != 0)
        ::_exit(kExecFailed);
    ::execve(command.program.c_str(), argv, envp);
    ::_exit(kExecFailed);
}

// Reads both pipes until the child closes them; reading only one could block the child on the other.
void Drain(Pipe& out, Pipe& err, ProcessResult& result)
{
    pollfd ends[2] = {{out.Read(), POLLIN, 0}, {err.Read(), POLLIN, 0}};
    std::string* targets[2] = {&result.out, &result.err};
    int open = 2;
    char buffer[4096];
    while (open > 0)
    {
        if (::poll(ends, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        for (int i = 0; i < 2; ++i)
        {
            if (ends[i].fd < 0 || ends[i].revents == 0)
                continue;
            // A read of 0 is end of file; an error other than EINTR also ends that pipe, and poll
            // skips its descriptor once it is set to -1.
            const ssize_t count = ::read(ends[i].fd, buffer, sizeof(buffer));
            if (count > 0)
                targets[i]->append(buffer, static_cast<std::size_t>(count));
            else if (count == 0 || errno != EINTR)
            {
                ends[i].fd = -1;
                --open;
            }
        }
    }
}

int WaitForExit(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "waitpid");
    }
    // A child killed by a signal reports -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProcessResult RunProcess(const ProcessCommand& command)
{
    // argv[0] is the program path itself; everything is built before fork because the child may
    // only make async-signal-safe calls.
    std::vector<std::string> argumentTexts{command.program};
    argumentTexts.insert(argumentTexts.end(), command.arguments.begin(), command.arguments.end());
    std::vector<std::string> environmentTexts = ChildEnvironment(command);
    const std::vector<char*> argv = Pointers(argumentTexts);
    const std::vector<char*> envp = Pointers(environmentTexts);

    Pipe out;
    Pipe err;
    const pid_t child = ::fork();
    if (child < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0)
        RunChild(command, argv.data(), envp.data(), out.Write(), err.Write());

    // If the parent kept its write ends open, the pipes would never reach end of file and Drain
    // would wait forever.
    out.CloseWrite();
    err.CloseWrite();
    ProcessResult result;
    Drain(out, err, result);
    // Reaping comes after draining: waiting first could leave the child blocked on a full pipe.
    result.exitCode = WaitForExit(child);
    return result;
}

int EndedProcessId()
{
    // The child is reaped before the function returns, so the returned id names a process that has
    // ended.
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace zu::testing
