#pragma once

#include "io/SampleHandle.h"
#include "query/Query.h"
#include "query/TakeHandle.h"
#include "time/Timecode.h"
#include "zu/take/ITake.h"

#include <boost/regex.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The filters of the query levels: folder and file names, recorded samples and takes.
namespace zu::dlvo::query
{

// Accepts an entry whose name contains a match of a regular expression (Perl syntax, case-sensitive);
// only "^" and "$" in the expression anchor it.
class DirectoryEntryPredicate : public ITypedPredicate<std::filesystem::directory_entry>
{
public:
    // boost::regex_error for a text that is no valid expression.
    explicit DirectoryEntryPredicate(std::string_view expression);

    std::string_view GetName() const override { return "DirectoryEntryPredicate"; }
    std::string_view GetDescription() const override
    {
        return "Filters directories or files    based on a regular expression";
    }
    bool Evaluate(const std::filesystem::directory_entry& entry) const override;

private:
    boost::regex expression_;
};

// The text with every regular-expression metacharacter escaped, so that as a (Perl-syntax) expression it
// matches exactly itself.
std::string EscapeRegex(std::string_view text);

// Accepts every sample.
class HeaderAnyPredicate : public ITypedPredicate<io::SampleHandle>
{
public:
    std::string_view GetName() const override { return "HeaderAnyPredicate"; }
    std::string_view GetDescription() const override { return "Select all data"; }
    bool Evaluate(const io::SampleHandle&) const override { return true; }
};

// Accepts samples by the arrival time of their user header (milliseconds since 1970 UTC): without bounds
// all of them; with a start only those that arrived at it; with both those from start to end, ends
// included (a start after the end accepts none).
class HeaderArrivalTimePredicate : public ITypedPredicate<io::SampleHandle>
{
public:
    HeaderArrivalTimePredicate() = default;
    explicit HeaderArrivalTimePredicate(int64_t start) : start_(start) {}
    HeaderArrivalTimePredicate(int64_t start, int64_t end) : start_(start), end_(end) {}

    std::string_view GetName() const override { return "HeaderArrivalTimePredicate"; }
    std::string_view GetDescription() const override { return "Filters user header based on arrival time"; }
    bool Evaluate(const io::SampleHandle& sample) const override;

private:
    std::optional<int64_t> start_;
    std::optional<int64_t> end_;
};

// Accepts samples by the timecode of their user header: without bounds all of them; with a start only
// those whose timecode equals it in every field; with both those inside the range, ends included (a
// start after the end runs past midnight).
class HeaderTCPredicate : public ITypedPredicate<io::SampleHandle>
{
public:
    HeaderTCPredicate() = default;
    explicit HeaderTCPredicate(const time::Timecode& start) : start_(start) {}
    HeaderTCPredicate(const time::Timecode& start, const time::Timecode& end) : start_(start), end_(end) {}

    std::string_view GetName() const override { return "HeaderTCPredicate"; }
    std::string_view GetDescription() const override { return "Filters user header based on timecode"; }
    bool Evaluate(const io::SampleHandle& sample) const override;

private:
    std::optional<time::Timecode> start_;
    std::optional<time::Timecode> end_;
};

// Accepts takes by their 16-byte hash: include accepts those whose hash is listed, exclude those whose
// hash is not. A disabled predicate accepts every take that can be loaded.
class TakeHashPredicate : public ITypedPredicate<ITakeHandle>
{
public:
    TakeHashPredicate(std::vector<take::TakeHash> hashes, bool include)
        : hashes_(std::move(hashes)), include_(include)
    {
    }
    TakeHashPredicate(const take::TakeHash* hashes, std::size_t count, bool include)
        : hashes_(hashes, hashes + (hashes != nullptr ? count : 0)), include_(include)
    {
    }
    explicit TakeHashPredicate(bool enabled) : enabled_(enabled) {}

    std::string_view GetName() const override { return "TakeHashPredicate"; }
    std::string_view GetDescription() const override { return "Filters take based on hash value"; }
    bool Evaluate(const ITakeHandle& handle) const override;

private:
    std::vector<take::TakeHash> hashes_;
    bool include_ = true;
    bool enabled_ = true;
};

// Accepts takes whose id equals one of the ids byte for byte; a disabled predicate accepts every take
// that can be loaded. The ids are views into memory the caller keeps alive while the query runs.
class TakeIDPredicate : public ITypedPredicate<ITakeHandle>
{
public:
    explicit TakeIDPredicate(std::string_view id) : ids_{id} {}
    // Keeps a literal id from becoming the enabled flag.
    explicit TakeIDPredicate(const char* id) : TakeIDPredicate(std::string_view(id)) {}
    explicit TakeIDPredicate(std::vector<std::string_view>&& ids) : ids_(std::move(ids)) {}
    explicit TakeIDPredicate(bool enabled) : enabled_(enabled) {}

    std::string_view GetName() const override { return "TakeIDPredicate"; }
    std::string_view GetDescription() const override { return "Filters takes using their ID"; }
    bool Evaluate(const ITakeHandle& handle) const override;

private:
    bool enabled_ = true;
    std::vector<std::string_view> ids_;
};

} // namespace zu::dlvo::query
