/*
 * Captures reported errors for tests. A Collector reporter stores the value, category name and
 * message of each error under a mutex, and the capture hands it to a ScopedErrorReporter that it
 * holds for its own lifetime. Records returns a copy.
 */
#include "zu/testing/ErrorCapture.h"

#include <mutex>

namespace zu::testing
{

class ErrorCapture::Collector final : public error::ErrorReporter
{
public:
    void Report(const error::Error& error) override
    {
        const std::lock_guard lock(mutex_);
        // A missing message is kept as an empty string.
        records_.push_back({error.value, std::string(error.CategoryName()), error.message.value_or("")});
    }

    std::vector<CapturedError> Records() const
    {
        const std::lock_guard lock(mutex_);
        return records_;
    }

    virtual ~Collector() = default;

private:
    mutable std::mutex mutex_;
    std::vector<CapturedError> records_;
};

ErrorCapture::ErrorCapture()
    : collector_(std::make_shared<Collector>()),
      scope_(std::make_unique<error::ScopedErrorReporter>(collector_))
{
}

ErrorCapture::~ErrorCapture() = default;

std::vector<CapturedError> ErrorCapture::Records() const
{
    return collector_->Records();
}

std::shared_ptr<error::ErrorReporter> ErrorCapture::Reporter() const
{
    return collector_;
}

} // namespace zu::testing
