// Report lines held back while a stretch of work writes thousands of them
// (the computer player logs every step of every faction's run): each
// channel's lines wait in its buffer and reach the file in writes of up to
// the given count, instead of one write a line. Warnings, errors and lines
// asked to go out at once wait too: a fatal signal's handler and the
// program's exit write what waits. A critical line still goes out at once,
// with every line that waited before it; the scope's end writes what is
// left, also when the work ends by an exception. A larger flush threshold
// set by the user is kept.
#pragma once

#include <cstdint>

class TLogBatch {
public:
    explicit TLogBatch(int32_t lines);
    ~TLogBatch();
    TLogBatch(const TLogBatch&) = delete;
    TLogBatch& operator=(const TLogBatch&) = delete;

private:
    int32_t kept_;
};
