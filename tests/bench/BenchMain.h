#pragma once

#include <functional>

namespace kobri::bench {

/// Runs @p release after the last benchmark, while the application still stands: what a benchmark keeps from one run
/// to the next and must not outlive the application (a window) goes there.
void releaseAtEnd(std::function<void()> release);

} // namespace kobri::bench
