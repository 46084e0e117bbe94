#pragma once

#include <QComboBox>
#include <QPointer>

namespace kobri::db
{
class DataSource;
}

namespace kobri::ui
{

/**
 * @brief Drop-down list over a list dataset: shows the list field of every record and stands for the key
 * field of the chosen one.
 */
class LookupCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);

    /// The dataset listed; the list is rebuilt whenever it opens or closes.
    void setListSource(db::DataSource* source);
    db::DataSource* listSource() const { return m_source; }
    void setKeyField(const QString& name);
    QString keyField() const { return m_keyField; }
    void setListField(const QString& name);
    QString listField() const { return m_listField; }

    /// The key the selector stands for: that of the chosen record, or the one given to setKeyValue while no
    /// record has it (the selector then shows no text); null when none.
    QVariant keyValue() const { return m_key; }
    /// Chooses the record with that key (numbers compared by value); none when no record has it, but the key
    /// is kept. The key is chosen again whenever the list is rebuilt.
    void setKeyValue(const QVariant& key);

    /// Closing the list signals closeUp once the choice made in it (if any) has been taken.
    void hidePopup() override;

signals:
    /// The list closed, whether or not a record was chosen; keyValue() is the one chosen.
    void closeUp();
    /// The user chose another record without opening the list (arrow keys, typed letters, mouse wheel).
    void chosenInPlace();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void reload();
    void selectKey();
    /// Signals chosenInPlace when the key differs from @p before.
    void signalChoice(const QVariant& before);

    QPointer<db::DataSource> m_source;
    QVariant m_key; ///< the key the selector stands for, kept while no record has it
    bool m_reloading = false;
    QString m_keyField;
    QString m_listField;
};

} // namespace kobri::ui
