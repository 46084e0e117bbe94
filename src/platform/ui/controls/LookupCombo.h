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

    /// Key of the chosen record; null when none is chosen.
    QVariant keyValue() const;
    /// Chooses the record with that key (numbers compared by value); none when no record has it. The key is
    /// chosen again whenever the list is rebuilt.
    void setKeyValue(const QVariant& key);

    void hidePopup() override;

signals:
    /// The list closed, whether or not a record was chosen.
    void closeUp();

private:
    void reload();
    void selectKey();

    QPointer<db::DataSource> m_source;
    QVariant m_key; ///< the key asked for, kept while the list is closed
    bool m_reloading = false;
    QString m_keyField;
    QString m_listField;
};

} // namespace kobri::ui
