#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/resource.h>
#include <sys/types.h>

class QProcess;

/**
 * Real failing writes for the tests: a limit on the size of the files a process writes (RLIMIT_FSIZE, with SIGXFSZ
 * ignored, so a write past it fails with EFBIG as on a full disk), an account without privileges (root ignores file
 * permissions), and copies of devices.
 */
namespace writefailure
{

/// Limits the files this process writes to @p bytes while it lives; SIGXFSZ is ignored meanwhile.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

/// What a child process meets: a file size limit (0: none), with SIGXFSZ at its default (the end of the process) as
/// a shell's ulimit -f leaves it, and, when the tests run as root, the account nobody.
struct ChildLimits {
    rlim_t fileSize = 0;
    bool unprivileged = false;
};

/// Applies @p limits to the process before it starts its program.
void applyLimits(QProcess& process, const ChildLimits& limits);

/// The account the unprivileged children run as: nobody when the tests run as root, else the tests' own.
uid_t unprivilegedUid();

/// Makes a character device @p major:@p minor at @p path (1:3 is /dev/null, 1:7 /dev/full). Needs root.
/// @returns an empty text, or why it could not.
QString makeCharDevice(const QString& path, unsigned major, unsigned minor);

/// A file that a write will fail on: a copy of /dev/full, or (under a FileSizeLimit) an earlier file of that name.
struct FailingTarget {
    QString path;
    bool device = false;
    QByteArray earlier; ///< the earlier file's contents

    /// Makes the device or the earlier file. @returns an empty text, or why it could not.
    QString make() const;
    /// Whether the device is still a device, or the earlier file still holds what it held.
    bool unchanged() const;
};

/// Every entry of a folder, hidden ones included, sorted.
QStringList entriesOf(const QString& folder);

/// The permission bits of a file, or -1 when it does not exist.
int modeOf(const QString& path);

/// Whether @p path is a character device.
bool isCharDevice(const QString& path);

/// Sets the permission bits of @p path (e.g. 0755 on a test's folder, so that the unprivileged account reaches it).
void setMode(const QString& path, int mode);

} // namespace writefailure
