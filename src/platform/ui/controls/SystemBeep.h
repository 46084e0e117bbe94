#pragma once

#include <functional>

namespace kobri::ui
{

/// Sounds the standard system beep (an invalid key, a value out of range).
void beep();

/// Replaces the beep (tests count beeps through it); an empty function restores the system beep.
using Beeper = std::function<void()>;
void setBeeper(Beeper beeper);

} // namespace kobri::ui
