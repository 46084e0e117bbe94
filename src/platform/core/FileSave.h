#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace kobri
{

class TemporaryBeside;

/**
 * @brief Saves a file whole or not at all.
 *
 * The contents go to a new file beside the target, every write and the close checked, and take the target's name
 * only on commit(): until then, and for good when anything fails, the file that had that name stays as it was and
 * the new one is removed (TemporaryBeside: a run killed halfway leaves it to the next save of the same name). A
 * replaced file keeps its read, write and execute bits, and its owner and group where the process may give them; a
 * new one gets the usual ones (0666 less the umask). A target that exists and is not a regular file (a device, a
 * pipe) is never replaced: it is written into directly. A symbolic link is followed to the file it names only where
 * the kernel would follow it (followedPath()).
 *
 * Writers that open a file by name write to writePath(); the others hand their bytes to write().
 */
class FileSave
{
public:
    /// Creates the file the contents go to. @throws Error when it cannot be created.
    explicit FileSave(const QString& path);
    /// Removes the new file unless commit() gave it the target's name.
    ~FileSave();
    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    /// The name the user gave.
    const QString& path() const { return m_path; }
    /// Where the contents go: the new file beside the target, or the target itself when it is not a regular file.
    const QString& writePath() const { return m_writePath; }

    /// Appends @p bytes. @throws Error when they cannot all be written.
    void write(const QByteArray& bytes);
    /// Makes sure everything reached the disk and gives the new file the target's name. @throws Error
    void commit();

    /// The error for a failed write of @p path, saying why in Portuguese from the system's error number.
    static Error writeError(const QString& path, int errorNumber);
    /// Why a write failed, in Portuguese, from the system's error number.
    static QString reasonOf(int errorNumber);

    /**
     * Where a write to @p path lands: the name itself, or the file its chain of symbolic links names, each link
     * followed only where the kernel's guard for shared folders would follow it on an open (a link of another user
     * in a folder anyone may write to and whose files only their owners may remove is not). @throws Error naming the
     * refused link, or why a link could not be read.
     */
    static QString followedPath(const QString& path);

private:
    struct Owner {
        uid_t user;
        gid_t group;
    };

    void discard();
    /// Gives the new file the owner and group of the file it replaces, where the process may.
    void keepOwner() const;

    QString m_path;
    QString m_writePath;
    QString m_target; ///< the file the new one replaces: the name given, or the file its links name
    int m_fd = -1;
    /// The new file that takes the target's name on commit; none when the target is written into directly.
    std::unique_ptr<TemporaryBeside> m_temporary;
    unsigned m_mode = 0;
    std::optional<Owner> m_owner; ///< of the file replaced
};

/// Saves @p bytes as the whole file @p path with FileSave. @throws Error
void saveFile(const QString& path, const QByteArray& bytes);

} // namespace kobri
