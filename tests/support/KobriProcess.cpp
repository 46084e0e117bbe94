/*
 * Starts the built kobri with the caller's environment, limits and optional stdout file. It waits
 * up to two minutes for the process to end, then collects its exit code and both outputs.
 */
#include "KobriProcess.h"

#include <QDir>
#include <QProcess>

QString kobriProgram()
{
    return QDir(qEnvironmentVariable("KOBRI_BIN_DIR")).filePath(QStringLiteral("kobri"));
}

KobriRun runKobri(const QStringList& args, const KobriStart& start)
{
    QProcess process;
    QProcessEnvironment environment = start.environment;
    if (start.limits.unprivileged)
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR")); // the tests' own belongs to another account
    process.setProcessEnvironment(environment);
    writefailure::applyLimits(process, start.limits);
    if (!start.standardOutputFile.isEmpty())
        process.setStandardOutputFile(start.standardOutputFile, QIODevice::Append);
    process.start(kobriProgram(), args);
    // A timeout or a crash gives an exit code of -1 instead of the process's own code.
    const bool ended = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    return {ended ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

KobriRun runKobri(const QStringList& args, const QProcessEnvironment& environment)
{
    KobriStart start;
    start.environment = environment;
    return runKobri(args, start);
}
