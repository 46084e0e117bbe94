#include "core/TemporaryBeside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kobri {

namespace {

/// What mkostemp puts after the prefix.
constexpr int randomLength = 6;

/// The files an embedded database keeps beside its own while it is open.
const char* const companions[] = {"-wal", "-shm", "-journal"};

QString prefixOf(const QString& target)
{
    const QFileInfo info(target);
    return info.absoluteDir().filePath(QStringLiteral(".%1.").arg(info.fileName()));
}

void removeWithCompanions(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    for (const char* companion : companions)
        ::unlink((name + companion).constData());
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/// Whether @p fd is still the file named @p path (a sweeping run may have removed it before it was locked).
bool stillNamed(int fd, const QString& path)
{
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           sameFile(open, named);
}

/// Removes @p path when it is the user's own regular file and no living run holds it locked.
void removeIfLeftover(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path))
        removeWithCompanions(path);
    ::close(fd);
}

} // namespace

void TemporaryBeside::removeLeftovers(const QString& target)
{
    const QString prefix = prefixOf(target);
    const QFileInfo info(prefix);
    const QString namePrefix = info.fileName();
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.size() == namePrefix.size() + randomLength && name.startsWith(namePrefix))
            removeIfLeftover(folder.filePath(name));
    }
}

TemporaryBeside::TemporaryBeside(const QString& target)
{
    removeLeftovers(target);
    const QByteArray pattern = QFile::encodeName(prefixOf(target)) + QByteArray(randomLength, 'X');
    for (int attempt = 0; attempt < 10; ++attempt) {
        QByteArray name = pattern;
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            m_error = errno;
            return;
        }
        m_path = QFile::decodeName(name);
        if (::flock(fd, LOCK_EX) != 0) {
            m_error = errno;
            ::unlink(name.constData());
            ::close(fd);
            m_path.clear();
            return;
        }
        if (stillNamed(fd, m_path)) {
            m_fd = fd;
            return;
        }
        ::close(fd); // a sweeping run took it for a leftover between its creation and its lock
    }
    m_path.clear();
    m_error = EAGAIN;
}

TemporaryBeside::~TemporaryBeside()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void TemporaryBeside::remove()
{
    if (!m_path.isEmpty())
        removeWithCompanions(m_path);
}

} // namespace kobri
