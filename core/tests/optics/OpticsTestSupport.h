#pragma once

#include "geometry/Camera.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/ExrImage.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include <ImfChannelList.h>
#include <ImfCompression.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <ImfLineOrder.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zu::optics::testing
{

// Shared test support under the names these tests use.
using LogLine = zu::testing::CapturedLog;
using LogRecorder = zu::testing::LogCapture;
using ReportedRecord = zu::testing::CapturedError;
using ErrorRecorder = zu::testing::ErrorCapture;
using zu::testing::TemporaryFolder;

using zu::testing::ExrImage;
using zu::testing::ReadExr;

} // namespace zu::optics::testing
