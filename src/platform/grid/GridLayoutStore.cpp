/*
 * Keeps one layout file per user and screen under the generic config folder. load gives none when
 * the file is missing or does not hold a valid layout, save creates the folder first and throws
 * when it cannot, and forget deletes the file.
 */
#include "grid/GridLayoutStore.h"

#include "core/FileSave.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace kobri::grid
{

namespace
{

/// A name as one safe part of a path: '/', '.' and everything outside letters, digits, '-', '_' and '~' encoded.
QString pathPart(const QString& name)
{
    // Names are lowercased, so names differing only in case share a file. '.' is added to the
    // characters to encode, so "a.b" becomes "a%2Eb" and no part can read as "..".
    return QString::fromLatin1(QUrl::toPercentEncoding(name.toLower(), QByteArray(), "."));
}

} // namespace

GridLayoutStore::GridLayoutStore(const QString& user, const QString& screen)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    m_path = QDir(folder).filePath(
        QStringLiteral("kobri/layouts/%1/%2.json").arg(pathPart(user), pathPart(screen)));
}

std::optional<GridLayout> GridLayoutStore::load() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return GridLayout::fromJson(file.readAll());
}

void GridLayoutStore::save(const GridLayout& layout) const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder));
    saveFile(m_path, layout.toJson());
}

void GridLayoutStore::forget() const
{
    QFile::remove(m_path);
}

} // namespace kobri::grid
