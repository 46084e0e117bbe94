#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/// What one run of the `kobri` command printed and how it ended.
struct KobriRun {
    int exitCode = -1; ///< -1 when it crashed or did not finish
    QString out;
    QString err;
};

/// Runs the built `kobri` (from KOBRI_BIN_DIR) with @p args in @p environment and waits for it to end.
KobriRun runKobri(const QStringList& args,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
