#pragma once

#include "error/Report.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// The reporters of the core: one that logs every record, one that keeps the latest records with the
// reporting context they were reported in.
namespace zu::error
{

class IReportingContext;

// Logs every record at ERROR level with its name as the context.
class ErrorMessageReporter : public ErrorReporter
{
public:
    explicit ErrorMessageReporter(std::string_view name);
    virtual ~ErrorMessageReporter() = default;

    void Report(const Error& error) override;

    const std::string& GetName() const { return name_; }

private:
    std::string name_;
};

// An entry of a list reporter: the record and the reporting context that was
// current on the reporting thread. Copies share the context.
struct ReportedError : Error
{
    std::shared_ptr<IReportingContext> context;

    ReportedError() = default;
    ReportedError(const Error& error, std::shared_ptr<IReportingContext> reportingContext)
        : Error(error), context(std::move(reportingContext))
    {
    }
};

// The records of lost samples a full list has left out, and the key of its entry that counts them.
struct LeftOutLostSamples
{
    uint64_t count = 0;
    std::optional<int64_t> entryKey;
};

// Keeps at most 20 records by default, ordered by the time they were reported, and logs each one through
// an echo reporter when it has a name. A full list drops its oldest record, but records of lost samples
// only when nothing else is left, and then it counts them in one record instead (ErrorListTrim.h), so that
// the list always tells of lost samples.
// The list is emptied when the outermost scope on any thread opens, so it
// holds the errors of the latest operation. Safe to report to and to push
// from several threads at once.
class ErrorListReporter : public ErrorReporter
{
public:
    // Nanoseconds since 1970 UTC.
    using Clock = std::function<int64_t()>;
    using ErrorMap = std::map<int64_t, ReportedError>;

    static constexpr uint64_t kDefaultMaxErrors = 20;

    // With an echo reporter of that name.
    static std::shared_ptr<ErrorListReporter> Create(std::string_view name);
    // Without echo: logs nothing.
    static std::shared_ptr<ErrorListReporter> Create();

    explicit ErrorListReporter(std::string_view name);
    ErrorListReporter();
    virtual ~ErrorListReporter() = default;

    void Report(const Error& error) override;
    void OnScopeBegin() override;
    void OnScopeEnd() override;

    ErrorMap GetErrors() const;
    bool HasErrors() const;
    uint64_t GetErrorCount() const;
    // A default record without context when the list is empty.
    ReportedError GetLatestError() const;
    ReportedError GetOldestError() const;
    void Clear();
    // Sets the capacity, then drops the oldest entries beyond it.
    void SetMaxErrors(uint64_t maxErrors);

    // Replaces the time source of the entries' keys (the system clock by default).
    void SetClock(Clock clock);

private:
    void Insert(ReportedError entry);
    void Trim();

    std::atomic<uint64_t> maxErrors_{kDefaultMaxErrors};
    ErrorMap errors_;
    LeftOutLostSamples leftOut_;
    std::atomic<int32_t> scopeDepth_{0};
    mutable std::mutex mutex_;
    std::shared_ptr<ErrorMessageReporter> echo_;
    Clock clock_;
};

} // namespace zu::error
