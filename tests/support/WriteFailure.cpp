/*
 * Makes writes fail for real: FileSizeLimit narrows this process's file size limit while it lives,
 * applyLimits gives a QProcess child a limit and an unprivileged account, and FailingTarget lays
 * out a target and later checks it was left alone; the other helpers read and set what is on disk.
 */
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace writefailure
{

namespace
{

constexpr uid_t nobody = 65534;

} // namespace

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // Saved first so that the destructor can restore both the limit and the SIGXFSZ handler.
    getrlimit(RLIMIT_FSIZE, &m_previous);
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops; keeping the hard limit lets the destructor raise it back without
    // privileges.
    const rlimit limit{bytes, m_previous.rlim_max};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("setrlimit(RLIMIT_FSIZE) failed");
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

void applyLimits(QProcess& process, const ChildLimits& limits)
{
    process.setChildProcessModifier([limits] {
        if (limits.fileSize > 0) {
            std::signal(SIGXFSZ, SIG_DFL); // as after a shell's ulimit -f: the program must deal with it itself
            // Soft and hard limits are both set, so the child cannot lift the limit again.
            const rlimit limit{limits.fileSize, limits.fileSize};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(126);
        }
        if (limits.unprivileged && getuid() == 0) {
            // Groups go before the user id, since once setuid drops root, setgroups and setgid are
            // no longer allowed; exiting with 126 keeps the child from running its program with
            // privileges left.
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(126);
        }
    });
}

uid_t unprivilegedUid()
{
    return getuid() == 0 ? nobody : getuid();
}

QString makeCharDevice(const QString& path, unsigned major, unsigned minor)
{
    if (mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(major, minor)) != 0)
        return QStringLiteral("mknod %1: %2 (the tests of device targets run as root)")
            .arg(path, QString::fromLocal8Bit(strerror(errno)));
    return {};
}

QString FailingTarget::make() const
{
    if (device)
        return makeCharDevice(path, 1, 7);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(earlier) != earlier.size())
        return QStringLiteral("cannot write %1").arg(path);
    return {};
}

bool FailingTarget::unchanged() const
{
    if (device)
        return isCharDevice(path);
    QFile file(path);
    // A write that truncated or appended leaves the contents unequal, so this reports it.
    return file.open(QIODevice::ReadOnly) && file.readAll() == earlier;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

int modeOf(const QString& path)
{
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

bool isCharDevice(const QString& path)
{
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

void setMode(const QString& path, int mode)
{
    if (chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0)
        qFatal("chmod failed");
}

} // namespace writefailure
