/*
 * Runs poppler's command-line readers as child processes and returns what they print; when a
 * reader fails, it adds a test failure and returns empty text.
 */
#include "PdfText.h"

#include <QProcess>
#include <gtest/gtest.h>

QString popplerOutput(const QString& tool, const QStringList& arguments)
{
    QProcess reader;
    reader.start(tool, arguments);
    // A reader counts as failing if it runs past 60 seconds, crashes or exits non-zero.
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " " << arguments.join(QLatin1Char(' ')).toStdString()
                      << " failed: " << reader.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

QString pdfText(const QString& path)
{
    // An output file of "-" sends the text to stdout.
    return popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                       QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}
