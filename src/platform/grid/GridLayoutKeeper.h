#pragma once

#include "grid/GridLayoutStore.h"

#include <QObject>

namespace kobri::grid
{

/**
 * @brief Keeps a grid's layout for a session user and a screen (GridLayoutStore): the kept layout is given to the
 * grid at once, the grid's layout is kept each time its window closes having changed, and the header menu offers
 * "Restaurar layout padrão", which gives the grid back the layout it had before (the screen's own) and forgets the
 * kept one.
 * A layout that cannot be read is passed over for the screen's own, and one that cannot be written is not kept:
 * the user is never stopped by a layout.
 */
class GridLayoutKeeper : public QObject
{
    Q_OBJECT
public:
    /// Keeps the layout of @p view, which must already sit in its window, as the screen set it up so far being the
    /// default. Does nothing without a user.
    static void keep(BandedTableView& view, const QString& user, const QString& screen);

    /// Gives the grid the screen's own layout and forgets the kept one.
    void restoreDefault();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GridLayoutKeeper(BandedTableView& view, const QString& user, const QString& screen);
    void keepCurrent();

    BandedTableView& m_view;
    GridLayoutStore m_store;
    GridLayout m_default;
    GridLayout m_given; ///< the layout the keeper last gave the grid or kept: what needs no keeping
};

} // namespace kobri::grid
