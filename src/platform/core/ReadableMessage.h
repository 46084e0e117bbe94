#pragma once

#include <QString>

namespace kobri {

/**
 * @brief What a fault means to whoever meets it: for the faults the database engines, the Oracle dialect and the
 * system raise (a damaged file, a database of another system, a missing permission, a server gone away, a statement
 * timeout, a deadlock, memory run out), a Portuguese text saying what happened and what to do, then the technical
 * text on lines of its own for whoever looks deeper. Any other text comes back as it is.
 *
 * The error dialog shows it where the database keeps no readable text of its own; the command line prints it.
 */
QString readableMessage(const QString& technical);

} // namespace kobri
