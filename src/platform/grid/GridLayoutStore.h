#pragma once

#include "grid/GridLayout.h"

namespace kobri::grid
{

/**
 * @brief Where the grid layout of one screen is kept for one session user: a file of its own in the folder of
 * settings of the computer's account (QStandardPaths::GenericConfigLocation, ~/.config on Linux, or
 * $XDG_CONFIG_HOME), kobri/layouts/USER/SCREEN.json, the names in lower case and percent-encoded, so that no
 * name reaches outside that folder. The host's database never holds layouts.
 */
class GridLayoutStore
{
public:
    GridLayoutStore(const QString& user, const QString& screen);

    QString filePath() const { return m_path; }
    /// The kept layout; none when there is no file or it cannot be read as a layout (damaged, another version).
    std::optional<GridLayout> load() const;
    /// Keeps the layout, the file saved whole or not at all. @throws kobri::Error when it cannot be written.
    void save(const GridLayout& layout) const;
    /// Forgets the kept layout.
    void forget() const;

private:
    QString m_path;
};

} // namespace kobri::grid
