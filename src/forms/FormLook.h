#pragma once

#include <QFont>
#include <QString>

class QToolButton;
class QWidget;

namespace kobri::forms
{

/// "MS Sans Serif" 8 pt, the font of every screen; the system's sans font where that family is missing.
QFont formFont();

/**
 * @brief A tool-bar speed button in the common look: flat, caption under the glyph, bold navy form font,
 * 26 pixels high. It never takes the focus, so clicking it leaves the focused control where it is.
 */
QToolButton* createSpeedButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint,
                               int width);

} // namespace kobri::forms
