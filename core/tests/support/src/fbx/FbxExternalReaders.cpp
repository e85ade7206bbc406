/*
 * Runs external FBX readers as child processes and turns what they print into values a test can
 * check. ReadByAssimp runs the assimp program twice. The first run is "info" with its log, which
 * gives node, camera and animation counts plus error and FBX warning lines. The second is "dump"
 * to an XML file in the scratch folder, whose key lists give key counts before the file is
 * removed. ReadByThreeJs writes the expected values as JSON into the scratch folder and passes
 * that file to a node script. ThreeJsInstalled tells whether the script's three package is
 * present.
 */
#include "zu/testing/fbx/FbxExternalReaders.h"

#include "zu/testing/Files.h"

#include <regex>
#include <sstream>

namespace zu::testing::fbx
{
namespace
{

ProcessCommand Command(const std::string& program, std::vector<std::string> arguments)
{
    ProcessCommand command;
    command.program = program;
    command.arguments = std::move(arguments);
    return command;
}

// "Nodes:  2" and the like: the number after the word, or -1.
int CountAfter(const std::string& output, const std::string& word)
{
    // The search includes the newline, so a word only counts at the start of a line, and the first
    // such line wins. For output "...\nNodes:  2\n", at is the newline's index; the stream then
    // starts just after "Nodes:", and >> skips the spaces and reads 2.
    const size_t at = output.find("\n" + word);
    if (at == std::string::npos)
        return -1;
    // The added 1 skips the newline that the search put in front of the word.
    std::istringstream rest(output.substr(at + word.size() + 1));
    int count = -1;
    rest >> count;
    return count;
}

// Errors, and warnings of its FBX parser, tokenizer and document reader ("FBX-Parser", "FBX-DOM", ...).
std::vector<std::string> Complaints(const std::string& log)
{
    std::vector<std::string> complaints;
    std::istringstream lines(log);
    std::string line;
    // "Error" lines are kept whatever they say, but "Warn" lines are kept only when they mention
    // an FBX- component, so warnings from other parts of the reader are left out.
    while (std::getline(lines, line))
        if (line.starts_with("Error") || (line.starts_with("Warn") && line.find("FBX-") != std::string::npos))
            complaints.push_back(line);
    return complaints;
}

// Escapes only double quotes and backslashes before wrapping in quotes, e.g. a"b becomes "a\"b";
// other characters, including control characters, pass through unchanged.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text)
        quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return quoted + "\"";
}

} // namespace

AssimpReading ReadByAssimp(const std::string& assimp, const std::filesystem::path& file,
                           const std::filesystem::path& scratch)
{
    AssimpReading reading;
    const ProcessResult info = RunProcess(Command(assimp, {"info", file.string(), "--show-log"}));
    reading.exitCode = info.exitCode;
    // Counts are read from standard output only, but complaints are searched in both streams, with
    // standard output first.
    reading.output = info.out + info.err;
    reading.nodes = CountAfter(info.out, "Nodes:");
    reading.cameras = CountAfter(info.out, "Cameras:");
    reading.animations = CountAfter(info.out, "Animations:");
    reading.complaints = Complaints(reading.output);

    // The dump is named after the input's stem, so scene.fbx is dumped to scratch/scene.assxml.
    const std::filesystem::path dump = scratch / (file.stem().string() + ".assxml");
    const ProcessResult dumped = RunProcess(Command(assimp, {"dump", file.string(), dump.string()}));
    reading.output += dumped.out + dumped.err;
    // A failed dump replaces the info run's exit code and returns with keyCounts empty.
    if (dumped.exitCode != 0)
    {
        reading.exitCode = dumped.exitCode;
        return reading;
    }
    const std::string xml = ReadWholeFile(dump);
    // Each match captures the channel kind and its num attribute, but only the number is kept, in
    // document order. keyCounts therefore mixes position, rotation and scaling lists without
    // labelling them.
    static const std::regex keyList(R"re(<(Position|Rotation|Scaling)KeyList num="(\d+)")re");
    for (auto match = std::sregex_iterator(xml.begin(), xml.end(), keyList); match != std::sregex_iterator();
         ++match)
        reading.keyCounts.push_back(std::stoi((*match)[2].str()));
    std::filesystem::remove(dump);
    return reading;
}

bool ThreeJsInstalled(const std::string& node, const std::filesystem::path& script)
{
    // An empty node path means there is no runtime. Otherwise three counts as installed when its
    // package.json sits in node_modules beside the script.
    return !node.empty() &&
           std::filesystem::exists(script.parent_path() / "node_modules" / "three" / "package.json");
}

ProcessResult ReadByThreeJs(const std::string& node, const std::filesystem::path& script,
                            const std::vector<ThreeJsExpectation>& files,
                            const std::filesystem::path& scratch)
{
    std::ostringstream json;
    // 17 significant digits let every double written below read back to the same value.
    json.precision(17);
    json << "{\"files\":[";
    for (size_t i = 0; i < files.size(); ++i)
    {
        const ThreeJsExpectation& file = files[i];
        json << (i ? "," : "") << "{\"file\":" << Quoted(file.file.string());
        // An entry with an expected node count gets "nodes"; otherwise its frame count is written,
        // so each entry carries exactly one of the two.
        if (file.nodes)
            json << ",\"nodes\":" << *file.nodes;
        else
            json << ",\"frames\":" << file.frames;
        // The "positions" key is left out entirely when there are no positions, rather than
        // written as an empty array.
        if (!file.positions.empty())
        {
            json << ",\"positions\":[";
            for (size_t k = 0; k < file.positions.size(); ++k)
                json << (k ? "," : "") << '[' << file.positions[k][0] << ',' << file.positions[k][1] << ','
                     << file.positions[k][2] << ']';
            json << ']';
        }
        json << '}';
    }
    json << "]}";
    // The fixed name means each call overwrites the previous expectations file in the same scratch
    // folder.
    const std::filesystem::path expectations = scratch / "threejs-expectations.json";
    WriteWholeFile(expectations, json.str());
    // The script's exit code and output are returned unparsed, for the caller to judge.
    return RunProcess(Command(node, {script.string(), expectations.string()}));
}

} // namespace zu::testing::fbx
