#pragma once

#include "GalleryEntry.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class TNumEdit;
struct NumEditSetting;

/**
 * @brief TNumEdit in its settings side by side (decimals, thousands separator, a negative value, a range,
 * alignment), each with the value the control reads from its text.
 */
class NumEditPanel : public QDialog {
    Q_OBJECT
public:
    explicit NumEditPanel(QWidget* parent = nullptr);

    /// The texts the controls paint without the focus, one per setting.
    QStringList paintedTexts() const;

private:
    void addRow(const NumEditSetting& setting);

    QGridLayout* m_grid;
    QLabel* m_outOfRange;
    QList<TNumEdit*> m_edits;
};

/// The entry that opens NumEditPanel.
GalleryEntry numEditEntry();
