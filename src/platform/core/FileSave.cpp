#include "core/FileSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

/// The file a name stands for: a symbolic link's final target when it exists, else the name itself.
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
}

} // namespace

Error FileSave::writeError(const QString& path, int errorNumber)
{
    return Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(path, reasonOf(errorNumber)));
}

FileSave::FileSave(const QString& path) : m_path(path)
{
    const QString target = resolved(path);
    struct stat st {};
    const bool exists = ::stat(encoded(target).constData(), &st) == 0;
    if ((exists && !S_ISREG(st.st_mode)) || QFileInfo(target).isSymLink()) {
        // A device, a pipe or a link to nothing: write where it leads.
        m_writePath = target;
        m_fd = ::open(encoded(target).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    } else {
        const QFileInfo info(target);
        QByteArray name = encoded(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
        m_fd = ::mkostemp(name.data(), O_CLOEXEC);
        m_writePath = QFile::decodeName(name);
        m_target = target;
        m_replaces = true;
        m_mode = exists ? st.st_mode & 0777 : newFileMode(); // never a set-user-ID bit of another owner
    }
    if (m_fd < 0)
        throw writeError(m_path, errno);
}

FileSave::~FileSave()
{
    discard();
}

void FileSave::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_replaces)
        ::unlink(encoded(m_writePath).constData());
    m_replaces = false;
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
    if (m_replaces && (::fchmod(m_fd, m_mode) != 0 || ::fsync(m_fd) != 0))
        throw writeError(m_path, errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        throw writeError(m_path, errno);
    if (m_replaces && ::rename(encoded(m_writePath).constData(), encoded(m_target).constData()) != 0)
        throw writeError(m_path, errno);
    m_replaces = false;
}

void saveFile(const QString& path, const QByteArray& bytes)
{
    FileSave file(path);
    file.write(bytes);
    file.commit();
}

} // namespace kobri
