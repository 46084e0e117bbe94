#pragma once

#include "GalleryEntry.h"

/// The shared search dialogs, each over a list of the demo database: F_PesquisaGlobal with and without word
/// search, F_PesquisaGlobal2, F_PesquisaGlobal5 in both styles and the multi-select F_PesquisaGlobal5Report.
QList<GalleryEntry> searchEntries();
