#pragma once

#include "WriteFailure.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/// What one run of the `kobri` command printed and how it ended.
struct KobriRun {
    int exitCode = -1; ///< -1 when it crashed or did not finish
    QString out;
    QString err;
};

/// How `kobri` is started: its environment, the limits it meets and, if not empty, the file its stdout goes to.
struct KobriStart {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    writefailure::ChildLimits limits;
    QString standardOutputFile;
};

/// The built `kobri`, from KOBRI_BIN_DIR.
QString kobriProgram();

/// Runs the built `kobri` with @p args and waits for it to end.
KobriRun runKobri(const QStringList& args, const KobriStart& start);

/// Runs the built `kobri` with @p args in @p environment and waits for it to end.
KobriRun runKobri(const QStringList& args,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
