/*
 * Assembles the gallery's entries in section order (search, numeric field, errors) and finds one
 * by name; the returned pointer points into the list it was given.
 */
#include "GalleryEntry.h"

#include "ErrorEntries.h"
#include "NumEditPanel.h"
#include "SearchEntries.h"

QList<GalleryEntry> galleryEntries(const GallerySession& session)
{
    return searchEntries() + QList<GalleryEntry>{numEditEntry()} + errorEntries(session);
}

const GalleryEntry* findEntry(const QList<GalleryEntry>& entries, const QString& name)
{
    for (const GalleryEntry& entry : entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}
