#pragma once

#include "GalleryEntry.h"

#include <QMainWindow>

class QLabel;

/// The gallery's main window: a button per entry under its section's heading, and what the last entry gave.
class GalleryWindow : public QMainWindow {
    Q_OBJECT
public:
    GalleryWindow(const QList<GalleryEntry>& entries, const QString& databasePath);

    /// Opens the entry and shows what came out of it. @throws what the component raises
    void openEntry(const GalleryEntry& entry);
    QString lastResult() const;

private:
    QLabel* m_result;
};
