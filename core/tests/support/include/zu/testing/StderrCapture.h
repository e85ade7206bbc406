#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace zu::testing
{

// Redirects std::cerr (not the file descriptor) into a string for the guard's lifetime.
class StderrCapture
{
public:
    StderrCapture() : previous_(std::cerr.rdbuf(captured_.rdbuf())) {}
    ~StderrCapture() { std::cerr.rdbuf(previous_); }

    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string Text() const { return captured_.str(); }

private:
    std::ostringstream captured_;
    std::streambuf* previous_;
};

} // namespace zu::testing
