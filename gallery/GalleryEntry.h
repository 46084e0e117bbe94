#pragma once

#include <QList>
#include <QString>
#include <functional>

class GallerySession;
class QWidget;

/// One component of the library, opened alone over the demo data.
struct GalleryEntry {
    QString name;    ///< the entry's name for --abrir, also the object name of its button
    QString section; ///< the heading its button stands under
    QString caption;
    /// Opens the component modally; @returns what came out of it (what was chosen, typed, shown), in words.
    std::function<QString(QWidget* parent)> open;
};

/// Every entry of the gallery, section by section.
QList<GalleryEntry> galleryEntries(const GallerySession& session);

/// The entry of that name, or null.
const GalleryEntry* findEntry(const QList<GalleryEntry>& entries, const QString& name);
