/*
 * Helpers shared by the query tests: they write take files under a temporary root in the
 * project/session/Take/<id>.json layout, run a query from that root through the default schema,
 * and turn the resulting nodes back into take ids. Run wraps the root path as a DirectoryNode
 * without checking it, so a missing path or a file path reaches ExecuteQuery unchanged, and the
 * tests check what it does with them.
 */
#pragma once

#include "log/Log.h"
#include "query/ExecuteQuery.h"
#include "query/NodeKinds.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zu::dlvo::query::testing
{

// Shared test support under the names these tests use.
using TemporaryDirectory = zu::testing::TemporaryFolder;
using LogRecorder = zu::testing::LogCapture;
using LogRecord = zu::testing::CapturedLog;

// A small take file in the recording application's key layout.
inline std::string TakeJson(std::string_view id, std::string_view project, int64_t sessionId,
                            std::string_view recordedStart = "2024-03-05T07:08:09.045Z")
{
    // The doubled braces are fmt escapes for literal JSON braces; the same timestamp fills both
    // start and end.
    return fmt::format(
        R"({{"id": "{}", "state": "noerror", "project": "{}", "session_id": {}, "framerate": 25,
"timepoint_recorded": {{"start": "{}", "end": "{}"}}}})",
        id, project, sessionId, recordedStart, recordedStart);
}

// "<project>/<session>/Take/<id>.json" below the root.
inline std::filesystem::path WriteTake(const TemporaryDirectory& root, std::string_view project,
                                       int64_t sessionId, std::string_view id,
                                       std::string_view start = "2024-03-05T07:08:09.045Z")
{
    // The session id is used both as the decimal folder name and as session_id in the JSON, so
    // path and content agree.
    return root.WriteFile(std::filesystem::path(std::string(project)) / std::to_string(sessionId) / "Take" /
                              (std::string(id) + ".json"),
                          TakeJson(id, project, sessionId, start));
}

inline NodePtr RootNode(const std::filesystem::path& root)
{
    // The entry is built even when the path is missing or is a file; whether anything is found is
    // left to ExecuteQuery.
    return std::make_shared<DirectoryNode>(std::filesystem::directory_entry(root));
}

inline std::list<NodePtr> Run(const std::filesystem::path& root, const ComponentList& components)
{
    return ExecuteQuery(RootNode(root), GetDefaultSchema(), components.begin(), components.end());
}

// The ids of the takes a take query found, in result order; "<none>" for a handle without a take.
inline std::vector<std::string> TakeIds(const std::list<NodePtr>& nodes)
{
    std::vector<std::string> ids;
    for (const auto& node : nodes)
    {
        // A node that is not a TakeDataNode is recorded as "<not a take>" rather than skipped, so
        // an unexpected node shows up as an extra element in a failed match.
        auto* data = dynamic_cast<TakeDataNode*>(node.get());
        if (data == nullptr)
        {
            ids.emplace_back("<not a take>");
            continue;
        }
        // GetTake is empty when the file cannot be loaded; TakeHandleTest shows it caches the
        // first successful decoding.
        const auto& take = data->GetHandle().GetTake();
        ids.emplace_back(take ? take->GetId() : "<none>");
    }
    return ids;
}

} // namespace zu::dlvo::query::testing
