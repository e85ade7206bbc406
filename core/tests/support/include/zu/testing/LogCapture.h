#pragma once

#include "log/Log.h"
#include "zu/testing/RecordingHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace zu::testing
{

// Collects the records logged on the constructing thread while it lives.
class LogCapture
{
public:
    LogCapture() : handler_(std::make_shared<RecordingHandler>()), scope_(handler_) {}

    std::vector<CapturedLog> Records() const { return handler_->Records(); }
    // The records of one level.
    std::vector<CapturedLog> Records(log::Level level) const { return handler_->Records(level); }
    // Every record as "LEVEL : context : message", without the line end.
    std::vector<std::string> Lines() const { return handler_->Lines(); }
    const RecordingHandler& Handler() const { return *handler_; }

private:
    std::shared_ptr<RecordingHandler> handler_;
    log::ScopedMessageHandler scope_;
};

} // namespace zu::testing
