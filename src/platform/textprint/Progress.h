#pragma once

#include <functional>

namespace kobri::textprint
{

/// Told after each page an output has written: pages done so far and the total.
using ProgressFn = std::function<void(int done, int total)>;

} // namespace kobri::textprint
