// The control group's memory limit, read below a folder laid out as /proc and /sys/fs/cgroup are: the
// process's own group and its parents, cgroup v2 and v1, the smallest limit winning.
#include "utility/ControlGroupMemory.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zu::utility
{
namespace
{

constexpr uint64_t kGiB = uint64_t{1} << 30;

struct LayoutCase
{
    const char* name;
    // Files below the root and their texts.
    std::vector<std::pair<std::string, std::string>> files;
    std::optional<uint64_t> limit;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class ControlGroupLayouts : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(ControlGroupLayouts, GiveTheSmallestLimitOfTheGroupAndItsParents)
{
    const zu::testing::TemporaryFolder root("zu-cgroup");
    for (const auto& [file, text] : GetParam().files)
    {
        root.WriteFile(file, text);
    }
    EXPECT_EQ(ControlGroupMemoryLimit(root.Path()), GetParam().limit);
}

constexpr const char* kProc = "proc/self/cgroup";
constexpr const char* kV2 = "sys/fs/cgroup/";
constexpr const char* kV1 = "sys/fs/cgroup/memory/";
// What cgroup v1 writes for a group without a limit (4 KiB pages).
constexpr const char* kV1None = "9223372036854771712\n";

std::string V2(const std::string& group)
{
    return kV2 + group + "memory.max";
}

std::string V1(const std::string& group)
{
    return kV1 + group + "memory.limit_in_bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ControlGroupLayouts,
    ::testing::Values(
        // A session's group under a user slice that holds the limit; the machine's root has no file.
        LayoutCase{"V2Nested",
                   {{kProc, "0::/user.slice/user-1000.slice/session-3.scope\n"},
                    {V2("user.slice/"), "max\n"},
                    {V2("user.slice/user-1000.slice/"), "4294967296\n"},
                    {V2("user.slice/user-1000.slice/session-3.scope/"), "max\n"}},
                   4 * kGiB},
        LayoutCase{"V2NestedChildBelowItsParent",
                   {{kProc, "0::/jobs/export\n"},
                    {V2("jobs/"), "4294967296\n"},
                    {V2("jobs/export/"), "1073741824\n"}},
                   kGiB},
        // A container's own namespace: its group is the mount's root.
        LayoutCase{"V2Root", {{kProc, "0::/\n"}, {V2(""), "536870912\n"}}, kGiB / 2},
        LayoutCase{"V2RootWithoutProcFile", {{V2(""), "268435456\n"}}, kGiB / 4},
        LayoutCase{"V2RootUnlimited", {{kProc, "0::/\n"}, {V2(""), "max\n"}}, std::nullopt},
        // A group outside the process's namespace: nothing below the mount's root is its own.
        LayoutCase{
            "V2OutsideItsNamespace",
            {{kProc, "0::/../other.slice\n"}, {V2(""), "2147483648\n"}, {V2("other.slice/"), "1048576\n"}},
            2 * kGiB},
        LayoutCase{"V1",
                   {{kProc, "12:pids:/docker/abc\n4:memory:/docker/abc\n1:name=systemd:/docker/abc\n"},
                    {V1(""), kV1None},
                    {V1("docker/"), kV1None},
                    {V1("docker/abc/"), "2147483648\n"}},
                   2 * kGiB},
        LayoutCase{"V1ControllersSharingAHierarchy",
                   {{kProc, "5:cpu,memory:/batch\n"}, {V1("batch/"), "3221225472\n"}},
                   3 * kGiB},
        LayoutCase{
            "V1Unlimited", {{kProc, "4:memory:/docker/abc\n"}, {V1("docker/abc/"), kV1None}}, std::nullopt},
        // Both hierarchies (a hybrid machine): the smaller limit.
        LayoutCase{"V2AndV1",
                   {{kProc, "4:memory:/a\n0::/b\n"}, {V1("a/"), "1073741824\n"}, {V2("b/"), "2147483648\n"}},
                   kGiB},
        LayoutCase{"None", {}, std::nullopt},
        LayoutCase{"NoLimitFiles", {{kProc, "0::/user.slice\n4:memory:/user.slice\n"}}, std::nullopt},
        LayoutCase{"Garbage",
                   {{kProc, "garbage\n::\n0::\n4:memory\n"},
                    {V2(""), "12abc\n"},
                    {V1(""), "-5\n"},
                    {V2("x/"), "1048576\n"}},
                   std::nullopt},
        LayoutCase{
            "GarbageBesideALimit",
            {{kProc, "0::/a/b\n"}, {V2("a/"), "lots\n"}, {V2("a/b/"), "1073741824\n"}, {V2(""), "0\n"}},
            kGiB}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zu::utility
