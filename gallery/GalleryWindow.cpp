/*
 * Builds the gallery's main window: a column of buttons, one per entry, with a bold heading each
 * time the section changes. A selectable plain-text label shows what the last opened entry
 * returned.
 */
#include "GalleryWindow.h"

#include "ui/Application.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GalleryWindow::GalleryWindow(const QList<GalleryEntry>& entries, const QString& databasePath)
{
    setObjectName(QStringLiteral("GalleryWindow"));
    setWindowTitle(QStringLiteral("Kobri — Galeria de componentes"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(new QLabel(QStringLiteral("Banco de dados: %1").arg(databasePath), central));
    QString section;
    for (const GalleryEntry& entry : entries) {
        // A heading is added only when the section differs from the previous entry's, so a
        // section's entries must be adjacent or its heading repeats.
        if (entry.section != section) {
            section = entry.section;
            layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(section), central));
        }
        auto* button = new QPushButton(entry.caption, central);
        button->setObjectName(entry.name);
        // The entry is captured by value, so each button keeps its own copy after the list passed
        // in is gone.
        kobri::ui::bind(button, &QPushButton::clicked, this, [this, entry] { openEntry(entry); });
        layout->addWidget(button);
    }
    m_result = new QLabel(central);
    m_result->setObjectName(QStringLiteral("resultado"));
    // Plain text keeps the returned words from being read as rich text.
    m_result->setTextFormat(Qt::PlainText);
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addSpacing(8);
    layout->addWidget(m_result);
    layout->addStretch();
    setCentralWidget(central);
    // A height of 0 lets the layout settle on its minimum height.
    resize(560, 0);
}

void GalleryWindow::openEntry(const GalleryEntry& entry)
{
    // Cleared first, so that if open throws, the previous result no longer shows.
    m_result->clear();
    m_result->setText(entry.open(this));
}

QString GalleryWindow::lastResult() const
{
    return m_result->text();
}
