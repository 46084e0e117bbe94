#include "core/FileSave.h"

#include "core/TemporaryBeside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kobri
{

namespace
{

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

QString FileSave::reasonOf(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("não há espaço livre no disco");
    case EDQUOT:
        return QStringLiteral("a cota de disco do usuário se esgotou");
    case EFBIG:
        return QStringLiteral("o arquivo passou do tamanho máximo permitido");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case EROFS:
        return QStringLiteral("o sistema de arquivos é somente leitura");
    case ENOENT:
        return QStringLiteral("a pasta não existe");
    case ENOTDIR:
        return QStringLiteral("o caminho passa por algo que não é uma pasta");
    case EISDIR:
        return QStringLiteral("o nome é de uma pasta");
    case EIO:
        return QStringLiteral("erro de entrada e saída no dispositivo");
    case EEXIST:
        return QStringLiteral("já existe um arquivo com esse nome");
    case ELOOP:
        return QStringLiteral("o caminho passa por links simbólicos demais");
    case ENAMETOOLONG:
        return QStringLiteral("o nome é longo demais");
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

namespace
{

/// The permission bits of a new file: 0666 less the umask.
unsigned newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

/**
 * Whether the kernel would let this process follow @p link, found in @p folder, on an open (fs.protected_symlinks):
 * in a folder anyone may write to that keeps each one's files (sticky), only a link of the process's own user or of
 * the folder's owner is followed, so that no one redirects another user's writes with a link planted there.
 */
bool mayFollow(const struct stat& link, const QString& folder)
{
    if (link.st_uid == ::geteuid())
        return true;
    struct stat dir {};
    if (::stat(encoded(folder).constData(), &dir) != 0)
        return false;
    const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
    return !shared || dir.st_uid == link.st_uid;
}

/// Where the link @p link points, as a path from the folder of the link.
QString linkTarget(const QString& link)
{
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(encoded(link).constData(), target.data(), size_t(target.size()));
    if (length < 0)
        return {};
    const QString text = QFile::decodeName(target.left(length));
    return QDir::isAbsolutePath(text) ? text : QFileInfo(link).absolutePath() + u'/' + text;
}

} // namespace

Error FileSave::writeError(const QString& path, int errorNumber)
{
    return Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(path, reasonOf(errorNumber)));
}

QString FileSave::followedPath(const QString& path)
{
    QString current = path;
    for (int links = 0; links < 40; ++links) {
        struct stat st {};
        if (::lstat(encoded(current).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        if (!mayFollow(st, QFileInfo(current).absolutePath()))
            throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2 é um link simbólico de outro "
                                       "usuário numa pasta de uso comum, e gravar por ele alteraria um arquivo "
                                       "alheio. Nada foi gravado: escolha outro nome ou apague o link.")
                            .arg(path, current));
        const QString next = linkTarget(current);
        if (next.isEmpty())
            throw writeError(path, errno);
        struct stat probe {};
        if (::lstat(encoded(next).constData(), &probe) != 0 && ::stat(encoded(current).constData(), &probe) == 0)
            return current; // a link only the kernel resolves (/dev/stdout to a pipe, through /proc/self/fd)
        current = next;
    }
    throw writeError(path, ELOOP);
}

FileSave::FileSave(const QString& path) : m_path(path), m_target(followedPath(path))
{
    struct stat st {};
    const bool exists = ::stat(encoded(m_target).constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe: written into, never replaced.
        m_writePath = m_target;
        m_fd = ::open(encoded(m_target).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0)
            throw writeError(m_path, errno);
        return;
    }
    m_temporary = std::make_unique<TemporaryBeside>(m_target);
    if (!m_temporary->isOpen())
        throw writeError(m_path, m_temporary->error());
    m_fd = m_temporary->fd();
    m_writePath = m_temporary->path();
    m_mode = exists ? st.st_mode & 0777 : newFileMode(); // never a set-user-ID bit of another owner
    if (exists)
        m_owner = Owner{st.st_uid, st.st_gid};
}

FileSave::~FileSave()
{
    discard();
}

void FileSave::discard()
{
    if (m_temporary) {
        m_temporary->remove();
        m_temporary.reset();
    } else if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = -1;
}

void FileSave::write(const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw writeError(m_path, written < 0 ? errno : EIO);
        next += written;
        left -= written;
    }
}

void FileSave::commit()
{
    if (!m_temporary) {
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            throw writeError(m_path, errno);
        return;
    }
    keepOwner();
    if (::fchmod(m_fd, m_mode) != 0 || ::fsync(m_fd) != 0)
        throw writeError(m_path, errno);
    if (::rename(encoded(m_writePath).constData(), encoded(m_target).constData()) != 0)
        throw writeError(m_path, errno);
    m_temporary.reset(); // unlocked only once it has the target's name
    m_fd = -1;
}

void FileSave::keepOwner() const
{
    if (m_owner && ::fchown(m_fd, m_owner->user, m_owner->group) != 0)
        ::fchown(m_fd, uid_t(-1), m_owner->group); // the group alone where the user belongs to it
}

void saveFile(const QString& path, const QByteArray& bytes)
{
    FileSave file(path);
    file.write(bytes);
    file.commit();
}

} // namespace kobri
