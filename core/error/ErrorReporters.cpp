/*
 * Implements the reporters. The list reporter logs each record through its echo, then files it
 * with the calling thread's current reporting context under a key taken from its clock, then trims
 * the map to capacity. Insert, Trim, the getters, Clear and SetClock share one mutex, while
 * capacity and scope depth are atomics outside it. Getters return copies, so callers read a
 * snapshot.
 */
#include "error/ErrorReporters.h"

#include "error/ErrorListTrim.h"
#include "error/ReportingContext.h"
#include "log/Log.h"

#include <algorithm>
#include <chrono>

namespace zu::error
{

namespace
{

// The default clock; SetClock falls back to it when handed an empty function.
int64_t NanosecondsSinceEpoch()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

ErrorMessageReporter::ErrorMessageReporter(std::string_view name) : name_(name) {}

void ErrorMessageReporter::Report(const Error& error)
{
    zu::log::Log(zu::log::Level::Error, name_, ToString(error));
}

std::shared_ptr<ErrorListReporter> ErrorListReporter::Create(std::string_view name)
{
    return std::make_shared<ErrorListReporter>(name);
}

std::shared_ptr<ErrorListReporter> ErrorListReporter::Create()
{
    return std::make_shared<ErrorListReporter>();
}

ErrorListReporter::ErrorListReporter(std::string_view name)
    : echo_(std::make_shared<ErrorMessageReporter>(name)), clock_(NanosecondsSinceEpoch)
{
}

ErrorListReporter::ErrorListReporter() : clock_(NanosecondsSinceEpoch) {}

void ErrorListReporter::Report(const Error& error)
{
    // Logged even when the trim drops it later; outside the lock.
    if (echo_)
    {
        echo_->Report(error);
    }
    // The context is read on the reporting thread, before the lock is taken.
    Insert(ReportedError(error, GetCurrentReportingContext()));
    Trim();
}

void ErrorListReporter::Insert(ReportedError entry)
{
    std::lock_guard lock(mutex_);
    int64_t key = clock_();
    // Two reports within one clock step, or a clock that steps back, still
    // keep both entries in the order they were reported.
    if (!errors_.empty())
    {
        // Keys strictly increase: with the clock at 100 and the last key at 100, the new entry
        // gets 101.
        key = std::max(key, errors_.rbegin()->first + 1);
    }
    errors_.emplace(key, std::move(entry));
}

void ErrorListReporter::Trim()
{
    std::lock_guard lock(mutex_);
    TrimErrorList(errors_, leftOut_, maxErrors_);
}

void ErrorListReporter::OnScopeBegin()
{
    // Only the outermost scope over all threads starts a new list.
    if (scopeDepth_.fetch_add(1) == 0)
    {
        // The depth counter is shared by every thread, so a scope opened while another thread's
        // scope is open keeps the earlier records.
        Clear();
    }
}

void ErrorListReporter::OnScopeEnd()
{
    // Clears nothing; the records stay readable after the scope ends, until the next outermost
    // scope opens.
    scopeDepth_.fetch_sub(1);
}

ErrorListReporter::ErrorMap ErrorListReporter::GetErrors() const
{
    std::lock_guard lock(mutex_);
    return errors_;
}

bool ErrorListReporter::HasErrors() const
{
    std::lock_guard lock(mutex_);
    return !errors_.empty();
}

uint64_t ErrorListReporter::GetErrorCount() const
{
    std::lock_guard lock(mutex_);
    return errors_.size();
}

ReportedError ErrorListReporter::GetLatestError() const
{
    std::lock_guard lock(mutex_);
    // An empty list answers a default record: value 0, Default category, no context.
    return errors_.empty() ? ReportedError() : errors_.rbegin()->second;
}

ReportedError ErrorListReporter::GetOldestError() const
{
    std::lock_guard lock(mutex_);
    return errors_.empty() ? ReportedError() : errors_.begin()->second;
}

void ErrorListReporter::Clear()
{
    std::lock_guard lock(mutex_);
    errors_.clear();
    leftOut_ = {};
}

void ErrorListReporter::SetMaxErrors(uint64_t maxErrors)
{
    maxErrors_ = maxErrors;
    // The new capacity applies at once, so lowering it drops entries right away.
    Trim();
}

void ErrorListReporter::SetClock(Clock clock)
{
    std::lock_guard lock(mutex_);
    clock_ = clock ? std::move(clock) : Clock(NanosecondsSinceEpoch);
}

} // namespace zu::error
