#pragma once

#include "grid/GridLayout.h"

#include <QString>
#include <QStringList>
#include <functional>

class PluginSession;
class QWidget;

namespace kobri::grid {
class BandedTableView;
}

/// What a grid showed when its screen was closed: its layout and the height of its header.
struct GridSeen {
    kobri::grid::GridLayout layout;
    int headerHeight = 0;
    bool filtered = false;
};

/**
 * @brief Opens the consultation through the export, modally as the host does, lets @p act work on it, and closes it
 * with Esc. @returns what its grid showed just before it closed.
 */
GridSeen inConsultation(PluginSession& session,
                        const std::function<void(QWidget* window, kobri::grid::BandedTableView* grid)>& act = {});

/// Right-clicks a column's header and clicks through its menus, entry by entry (a submenu's, then its entry's).
void chooseInHeaderMenu(kobri::grid::BandedTableView* grid, int column, const QStringList& entries);
