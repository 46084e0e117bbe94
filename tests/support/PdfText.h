#pragma once

#include <QString>

/// The text of a PDF file as pdftotext reads it (layout kept, UTF-8); a failure of the test when it cannot.
QString pdfText(const QString& path);
