/*
 * A dialog that shows TNumEdit under several settings side by side. Each row has a caption, an
 * edit configured from one entry of the settings table, and a label with the edit's Value as a
 * plain number, refreshed on every text change. One shared label reports range errors and is
 * cleared when an edit is left. numEditEntry opens the dialog modally and returns the texts the
 * edits painted.
 */
#include "NumEditPanel.h"

#include "forms/NumEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

struct NumEditSetting {
    QString caption;
    int decimals = 2;
    bool showSeparator = true;
    Qt::Alignment alignment = Qt::AlignRight;
    // Every row but the one from 1 to 10 leaves both bounds at 0.
    double minValue = 0;
    double maxValue = 0;
    double value = 0;
};

namespace {

const NumEditSetting settings[] = {
    {QStringLiteral("Código inteiro (Decimals 0)"), 0, false, Qt::AlignRight, 0, 0, 1234},
    {QStringLiteral("Valor com 2 decimais e separador de milhar"), 2, true, Qt::AlignRight, 0, 0, 1234567.8},
    {QStringLiteral("Peso com 3 decimais, sem separador de milhar"), 3, false, Qt::AlignRight, 0, 0, 1234.567},
    {QStringLiteral("Valor negativo (a tecla - troca o sinal)"), 2, true, Qt::AlignRight, 0, 0, -1234.5},
    {QStringLiteral("Faixa de 1 a 10 (MinValue e MaxValue)"), 0, true, Qt::AlignRight, 1, 10, 5},
    {QStringLiteral("Alinhado à esquerda"), 2, true, Qt::AlignLeft, 0, 0, 42.5},
    {QStringLiteral("Centralizado"), 2, true, Qt::AlignHCenter, 0, 0, 42.5},
};

/// The number as the program holds it (Value), not as the control formats it.
QString plainNumber(double value)
{
    QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    brazil.setNumberOptions(QLocale::OmitGroupSeparator);
    // Up to 15 significant digits and no group separator, so 1234567.8 reads "1234567,8" with the
    // Brazilian decimal comma.
    return QStringLiteral("Valor lido: ") + brazil.toString(value, 'g', 15);
}

} // namespace

NumEditPanel::NumEditPanel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NumEditPanel"));
    setWindowTitle(QStringLiteral("TNumEdit — campo numérico"));
    auto* layout = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    layout->addLayout(m_grid);
    m_outOfRange = new QLabel(this);
    m_outOfRange->setObjectName(QStringLiteral("foraDaFaixa"));
    layout->addWidget(m_outOfRange);
    auto* close = new QPushButton(QStringLiteral("&Fechar"), this);
    close->setAutoDefault(false); // Enter belongs to the edits
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    for (const NumEditSetting& setting : settings)
        addRow(setting);
}

void NumEditPanel::addRow(const NumEditSetting& setting)
{
    auto* edit = new TNumEdit(this);
    edit->setDecimals(setting.decimals);
    edit->setShowSeparator(setting.showSeparator);
    edit->setAlignment(setting.alignment);
    edit->setMinValue(setting.minValue);
    edit->setMaxValue(setting.maxValue);
    edit->setValue(setting.value);
    auto* value = new QLabel(plainNumber(edit->Value()), this);
    connect(edit, &QLineEdit::textChanged, value, [edit, value] { value->setText(plainNumber(edit->Value())); });
    // The setting is captured by value, so each row's message names its own bounds, as in "de 1 a
    // 10".
    connect(edit, &TNumEdit::OnOutOfRange, this, [this, setting] {
        m_outOfRange->setText(QStringLiteral("Valor fora da faixa de %1 a %2: o foco fica no campo.")
                                  .arg(setting.minValue)
                                  .arg(setting.maxValue));
    });
    connect(edit, &TNumEdit::exited, m_outOfRange, &QLabel::clear);
    // The row index is the number of edits added so far, so rows follow the table's order; the
    // edit is appended only after its widgets are placed.
    const int row = int(m_edits.size());
    m_grid->addWidget(new QLabel(setting.caption, this), row, 0);
    m_grid->addWidget(edit, row, 1);
    m_grid->addWidget(value, row, 2);
    m_edits << edit;
}

QStringList NumEditPanel::paintedTexts() const
{
    QStringList texts;
    for (const TNumEdit* edit : m_edits)
        texts << edit->paintedText();
    return texts;
}

GalleryEntry numEditEntry()
{
    return {QStringLiteral("num-edit"), QStringLiteral("Campos"), QStringLiteral("TNumEdit — opções lado a lado"),
            [](QWidget* parent) {
                NumEditPanel panel(parent);
                panel.exec();
                // The painted texts are read after exec returns and before the panel goes out of
                // scope, one per row in table order, joined with "  |  ".
                return QStringLiteral("Valores: ") + panel.paintedTexts().join(QStringLiteral("  |  "));
            }};
}
