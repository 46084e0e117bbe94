#pragma once

#include <QString>
#include <QStringList>

/// What a reader of poppler's (pdftotext, pdfinfo, pdffonts, pdftoppm) prints; a failure of the test when it fails.
QString popplerOutput(const QString& tool, const QStringList& arguments);

/// The text of a PDF file as pdftotext reads it (layout kept, UTF-8); a failure of the test when it cannot.
QString pdfText(const QString& path);
