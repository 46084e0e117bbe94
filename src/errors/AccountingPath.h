#pragma once

#include <exception>

/**
 * @brief What the error handler does for a failed online accounting posting: has the database record the
 * inconsistencies found, shows them on F_ProcessarContabilizacaoInconsistencia when there are any, then
 * clears them.
 *
 * An error while recording leaves before anything else happens. An error while creating or showing the
 * screen leaves after the screen is released and the inconsistencies are cleared; an error while clearing
 * leaves too.
 */
void ProcessarContabilizacaoOnline(const std::exception& E);
