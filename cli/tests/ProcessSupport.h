/*
 * Helpers for tests that run the built program as a separate process. TemporaryFolder gives each
 * test a randomly named scratch folder, deleted with its contents on destruction. RunProgram
 * builds a shell command that enters such a folder, unsets the ZU_* folder variables, points
 * ZU_DELVO_ROOT_DIR at the folder and redirects both output streams into files there, which
 * ReadText then reads back. Quoted turns each argument into one single-quoted shell word, and
 * Lines splits captured text for line-by-line checks.
 */
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zu::cli::testing
{
// A fresh folder below the system's temporary folder, removed with everything in it.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::random_device random;
        // Two random numbers in the name make a clash between test processes running at the same
        // time unlikely.
        path_ = std::filesystem::temp_directory_path() /
                ("zu-cli-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder()
    {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so that two objects never remove the same folder.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // Streams the whole file byte for byte; a file that cannot be opened gives an empty string.
    text << file.rdbuf();
    return text.str();
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline drops each '\n', so "a\nb\n" gives {"a", "b"}, and a last line without a newline is
    // still kept.
    for (std::string line; std::getline(stream, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

inline std::string Quoted(const std::string& argument)
{
    std::string quoted = "'";
    for (char character : argument)
    {
        // Each single quote closes the quoting, adds an escaped quote and reopens, so it's becomes
        // 'it'\''s'.
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return quoted + "'";
}

struct ProcessResult
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program in folder with ZU_DELVO_ROOT_DIR set to it and every derived folder variable unset;
// standard output and standard error are captured apart.
inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                                const std::filesystem::path& folder)
{
    const std::filesystem::path out = folder / "stdout.txt";
    const std::filesystem::path err = folder / "stderr.txt";
    std::ostringstream command;
    // env -u keeps folder variables from the test runner's environment out of the program's
    // environment.
    command << "cd " << Quoted(folder.string()) << " && env";
    for (const char* name :
         {"ZU_USER_DIR", "ZU_DELVO_BIN_DIR", "ZU_DELVO_PLUGIN_DIRS", "ZU_DELVO_APPLET_DIR",
          "ZU_DELVO_PYTHON_DIR", "ZU_DELVO_USER_DIR", "ZU_DELVO_LOG_DIR", "ZU_DELVO_CONFIG_DIR"})
    {
        command << " -u " << name;
    }
    command << " ZU_DELVO_ROOT_DIR=" << Quoted(folder.string()) << " " << Quoted(program);
    for (const std::string& argument : arguments)
    {
        command << " " << Quoted(argument);
    }
    command << " > " << Quoted(out.string()) << " 2> " << Quoted(err.string());
    const int status = std::system(command.str().c_str());
    ProcessResult result;
    // A shell that ends by a signal rather than a normal exit leaves the code at -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(out);
    result.err = ReadText(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}
} // namespace zu::cli::testing
