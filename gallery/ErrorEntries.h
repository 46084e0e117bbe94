#pragma once

#include "GalleryEntry.h"

/// The error dialog F_Erro over a real database error, and the accounting path with its inconsistency screen
/// (also with the report's preview opened over it) over inconsistencies recorded for the demo.
QList<GalleryEntry> errorEntries(const GallerySession& session);
