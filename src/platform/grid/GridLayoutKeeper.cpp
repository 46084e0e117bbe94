#include "grid/GridLayoutKeeper.h"

#include "grid/BandedTableView.h"

#include <QEvent>

namespace kobri::grid
{

void GridLayoutKeeper::keep(BandedTableView& view, const QString& user, const QString& screen)
{
    if (!user.trimmed().isEmpty())
        new GridLayoutKeeper(view, user, screen);
}

GridLayoutKeeper::GridLayoutKeeper(BandedTableView& view, const QString& user, const QString& screen)
    : QObject(&view), m_view(view), m_store(user, screen), m_default(GridLayout::of(view))
{
    setObjectName(QStringLiteral("layoutKeeper"));
    if (const std::optional<GridLayout> kept = m_store.load())
        kept->applyTo(view);
    m_given = GridLayout::of(view);
    view.window()->installEventFilter(this);
    view.addHeaderMenuEntry(QStringLiteral("Restaurar layout padrão"), [this] { restoreDefault(); });
}

void GridLayoutKeeper::restoreDefault()
{
    m_default.applyTo(m_view);
    m_store.forget();
    m_given = GridLayout::of(m_view);
}

bool GridLayoutKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view.window() && event->type() == QEvent::Hide && !event->spontaneous())
        keepCurrent();
    return false;
}

void GridLayoutKeeper::keepCurrent()
{
    const GridLayout current = GridLayout::of(m_view);
    if (current == m_given)
        return; // the file, or its absence, already says it
    try {
        m_store.save(current);
        m_given = current;
    } catch (const std::exception&) {
        // A layout that cannot be kept (a full disk, a folder the user may not write) only costs the user the
        // arrangement; closing the screen goes on.
    }
}

} // namespace kobri::grid
