/*
 * Builds the modal wait window that StatementProgress shows: the activity text, a label of elapsed
 * seconds and a Cancelar button, stacked vertically. Clicking the button and reject() (Esc, the
 * window's close) both only emit cancelRequested. The dialog never closes itself; its owner
 * decides when it goes.
 */
#include "ui/ProgressWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kobri::ui {

ProgressWindow::ProgressWindow(const QString& activity, QWidget* over) : QDialog(over)
{
    setObjectName(QStringLiteral("F_Progresso"));
    setWindowTitle(QStringLiteral("Aguarde"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(activity, this);
    text->setObjectName(QStringLiteral("Lbl_Atividade"));
    m_elapsed = new QLabel(this);
    m_elapsed->setObjectName(QStringLiteral("Lbl_Tempo"));
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("B_Cancelar"));
    m_cancel->setDefault(true);
    layout->addWidget(text);
    layout->addWidget(m_elapsed);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    // Fills the label before the first tick so it never shows empty: 0 gives "0 segundos".
    setElapsed(0);
    connect(m_cancel, &QPushButton::clicked, this, &ProgressWindow::cancelRequested);
    setMinimumWidth(280);
}

void ProgressWindow::setElapsed(int seconds)
{
    // Only exactly 1 takes the singular; 0 and 2 both take the plural form.
    m_elapsed->setText(seconds == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(seconds));
}

void ProgressWindow::reject()
{
    emit cancelRequested(); // Esc and the window's close button ask to stop; the window goes with the statement
}

} // namespace kobri::ui
