#pragma once

namespace kobri::ui
{

/**
 * @brief Shows the hourglass for as long as it lives, so the default cursor comes back whatever happens
 * (also when an error leaves the scope).
 */
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace kobri::ui
