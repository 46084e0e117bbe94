/*
 * Keeps a combo box filled from a dataset's records and tracks the key it stands for apart from
 * the shown index. reload rebuilds the items whenever the source opens, closes or changes, or a
 * field name changes, then selectKey picks the stored key again; m_reloading stops the clearing
 * from wiping that key. Key presses and wheel turns compare the key before and after to signal
 * chosenInPlace, and hidePopup queues closeUp until after the list's choice is taken.
 */
#include "ui/controls/LookupCombo.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "ui/Application.h"

#include <QAbstractItemView>

namespace kobri::ui
{

namespace
{
// Two values that both convert to numbers compare as doubles, so the int 3 and the text "3.0"
// match; otherwise their texts are compared.
bool sameKey(const QVariant& a, const QVariant& b)
{
    bool numericA = false;
    bool numericB = false;
    const double x = a.toDouble(&numericA);
    const double y = b.toDouble(&numericB);
    if (numericA && numericB)
        return x == y;
    return a.toString() == b.toString();
}
} // namespace

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // While reload clears and refills the items, index changes must not touch m_key, so the key
    // survives until selectKey looks for it again.
    bind(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_reloading)
            m_key = index >= 0 ? itemData(index) : QVariant();
    });
}

void LookupCombo::setListSource(db::DataSource* source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        bind(source, &db::DataSource::opened, this, [this] { reload(); });
        bind(source, &db::DataSource::closed, this, [this] { reload(); });
        bind(source, &db::DataSource::datasetChanged, this, [this] { reload(); });
    }
    reload();
}

void LookupCombo::setKeyField(const QString& name)
{
    m_keyField = name;
    reload();
}

void LookupCombo::setListField(const QString& name)
{
    m_listField = name;
    reload();
}

void LookupCombo::setKeyValue(const QVariant& key)
{
    m_key = key;
    selectKey();
}

void LookupCombo::selectKey()
{
    int found = -1;
    // A null key selects nothing; the first matching item wins, so with duplicate keys the earlier
    // row is chosen.
    for (int i = 0; i < count() && found < 0 && !m_key.isNull(); ++i) {
        if (sameKey(itemData(i), m_key))
            found = i;
    }
    // setCurrentIndex fires currentIndexChanged, which sets m_key from the item (or null for -1);
    // restoring it afterwards keeps a key that no record has.
    const QVariant key = m_key;
    setCurrentIndex(found);
    m_key = key;
}

void LookupCombo::hidePopup()
{
    // QComboBox also calls this when the selector itself hides (its screen closes or minimises): no list closed then.
    const bool listWasOpen = view()->isVisible();
    QComboBox::hidePopup();
    if (!listWasOpen)
        return;
    // The list hides itself before it hands over the entry clicked or confirmed with Enter, so the choice is
    // taken only after this call: signal once it has been.
    QMetaObject::invokeMethod(
        this, [this] { guarded([this] { emit closeUp(); }); }, Qt::QueuedConnection);
}

void LookupCombo::keyPressEvent(QKeyEvent* event)
{
    const QVariant before = m_key;
    QComboBox::keyPressEvent(event);
    signalChoice(before);
}

void LookupCombo::wheelEvent(QWheelEvent* event)
{
    const QVariant before = m_key;
    QComboBox::wheelEvent(event);
    signalChoice(before);
}

void LookupCombo::signalChoice(const QVariant& before)
{
    if (!sameKey(before, m_key))
        guarded([this] { emit chosenInPlace(); });
}

void LookupCombo::reload()
{
    m_reloading = true;
    clear();
    const db::Query* q = m_source ? m_source->dataset() : nullptr;
    const int key = q && q->isActive() ? q->fieldIndex(m_keyField) : -1;
    const int list = q && q->isActive() ? q->fieldIndex(m_listField) : -1;
    if (key >= 0 && list >= 0) {
        for (int row = 0; row < q->recordCount(); ++row)
            addItem(q->fieldAt(row, list).asString(), q->fieldAt(row, key).asVariant());
    }
    m_reloading = false;
    selectKey();
}

} // namespace kobri::ui
