#pragma once

#include <exception>

/**
 * @brief What the error handler does for a failed online accounting posting: has the database record the
 * inconsistencies found, then clears them.
 */
void ProcessarContabilizacaoOnline(const std::exception& E);
