/*
 * Supplies the shared look of the forms. It provides the form font, whose family is resolved once
 * and then reused, and a factory for flat tool-bar speed buttons that use that font in bold navy.
 */
#include "forms/FormLook.h"

#include <QFontDatabase>
#include <QToolButton>

namespace kobri::forms
{

namespace
{
constexpr int SpeedButtonHeight = 26;
const QColor Navy(0x00, 0x00, 0x80);

QString formFontFamily()
{
    // The static is initialised on the first call only, so the font database is searched just once
    // per run.
    static const QString family = QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))
                                      ? QStringLiteral("MS Sans Serif")
                                      : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family;
}
} // namespace

QFont formFont()
{
    QFont font(formFontFamily());
    font.setPointSize(8);
    return font;
}

QToolButton* createSpeedButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint,
                               int width)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::NoFocus);
    // Width comes from the caller and height is fixed, so every speed button sits at the same
    // height in its tool bar.
    button->setFixedSize(width, SpeedButtonHeight);
    QFont font = formFont();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Navy);
    palette.setColor(QPalette::WindowText, Navy);
    button->setPalette(palette);
    return button;
}

} // namespace kobri::forms
