/*
 * Scans a window for text a user would read wrongly: English words, raw database field names, and
 * text wider than the room its widget gives it. readingProblems checks the window title, then
 * sends each visible descendant to the check for its kind: label, button, horizontal header, combo
 * box or group box title. Each check strips markup and mnemonics with plain() and runs checkWords;
 * where the widget lays its text on one line, it also runs checkWidth. Problems are collected as
 * Portuguese lines that name the widget by its object name or, failing that, its class.
 */
#include "ReadingCheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTextDocumentFragment>

namespace {

/// English words of Qt's own dialogs and of captions left in the source language, whole words as written.
const QRegularExpression& english()
{
    // The match is case-sensitive and bounded by \b on both sides, so "Open" matches but "open"
    // and "Opened" do not; "Date Modified" is listed before "Modified", so the whole phrase is
    // captured.
    static const QRegularExpression words(QStringLiteral(
        "\\b(Folder|File|Files|Name|Size|Type|Kind|Date Modified|Modified|Look in|Open|Save|Cancel|Close|Print|"
        "Preview|Page|Pages|Report|Value|Drive|Directory|Back|Forward|Detail View|List View|Yes|Apply|Help|"
        "Search|Filter|Zoom|First|Last|Next|Previous|Settings|Options|Export|Error|Warning|Unknown|Custom|All|"
        "Sort|Ascending|Descending|Columns|No data)\\b"));
    return words;
}

/// A name as the database writes it: upper case words joined by underscores.
const QRegularExpression& fieldName()
{
    // A name must start upper case and contain an underscore: "SEQUENCIAL_PRODUTO" matches, but
    // "PRODUTO" and "Produto_x" do not.
    static const QRegularExpression name(QStringLiteral("\\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\\b"));
    return name;
}

QString plain(QString text)
{
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    // Drops each mnemonic ampersand, so "&Salvar" becomes "Salvar" and "A && B" becomes "A & B".
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

QString where(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

void checkWords(const QWidget* widget, const QString& text, QStringList& problems)
{
    if (const QString word = englishWordIn(text); !word.isEmpty())
        problems << QStringLiteral("%1: \"%2\" em inglês (%3)").arg(where(widget), text, word);
    if (const auto match = fieldName().match(text); match.hasMatch())
        problems << QStringLiteral("%1: \"%2\" mostra o nome do campo %3").arg(where(widget), text, match.captured());
}

void checkWidth(const QWidget* widget, const QString& text, int needed, int available, QStringList& problems)
{
    // The message gives the available width first and the needed width second.
    if (needed > available)
        problems << QStringLiteral("%1: \"%2\" cortado (%3 de %4 px)").arg(where(widget), text).arg(available).arg(needed);
}

void checkLabel(const QLabel* label, QStringList& problems)
{
    const QString text = plain(label->text());
    if (text.isEmpty())
        return;
    checkWords(label, text, problems);
    // Wrapped or multi-line labels are checked for words only.
    if (label->wordWrap() || text.contains(u'\n'))
        return;
    // Qt's indent is -1 by default, so only a positive indent counts; a margin of 2 with indent -1
    // gives 4 px.
    const int margins = 2 * label->margin() + 2 * label->indent() * (label->indent() > 0);
    checkWidth(label, text, label->fontMetrics().horizontalAdvance(text), label->contentsRect().width() - margins,
               problems);
}

void checkButton(const QAbstractButton* button, QStringList& problems)
{
    const QString text = plain(button->text());
    if (text.isEmpty())
        return;
    checkWords(button, text, problems);
    // A check box or a radio button needs room for its mark too; a button draws its text inside its frame.
    const bool marked = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
    // The 4 px leave room around the text inside the push button's frame.
    const int needed = marked ? button->sizeHint().width() : button->fontMetrics().horizontalAdvance(text) + 4;
    checkWidth(button, text, needed, button->width(), problems);
}

void checkHeader(const QHeaderView* header, QStringList& problems)
{
    if (!header->model() || header->orientation() != Qt::Horizontal)
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString caption = header->model()->headerData(section, Qt::Horizontal).toString();
        checkWords(header, caption, problems);
        if (header->metaObject() != &QHeaderView::staticMetaObject)
            continue; // a header of its own (the grid's) wraps its captions onto more lines
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = section;
        option.text = caption;
        // The width the style asks for to draw this caption in one section.
        const int needed = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
        checkWidth(header, caption, needed, header->sectionSize(section), problems);
    }
}

void checkCombo(const QComboBox* combo, QStringList& problems)
{
    // Every entry is checked for words, but only the entry now shown is checked for width.
    for (int i = 0; i < combo->count(); ++i)
        checkWords(combo, combo->itemText(i), problems);
    // The field shows its entry whole (the list that drops down widens to its longest entry by itself).
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    // The width is measured against the edit field alone, without the drop-down arrow.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const QString text = combo->currentText();
    checkWidth(combo, text, combo->fontMetrics().horizontalAdvance(text), field.width(), problems);
}

} // namespace

QString englishWordIn(const QString& text)
{
    return english().match(text).captured(1);
}

QStringList readingProblems(const QWidget* window)
{
    QStringList problems;
    checkWords(window, window->windowTitle(), problems);
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // isVisibleTo skips widgets hidden inside the window, such as the pages of a tab widget
        // that are not shown, even while the window itself is off screen.
        if (!widget->isVisibleTo(window))
            continue;
        // Widgets of any other kind are not checked.
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(label, problems);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            checkButton(button, problems);
        else if (const auto* header = qobject_cast<const QHeaderView*>(widget))
            checkHeader(header, problems);
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            checkCombo(combo, problems);
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            checkWords(box, box->title(), problems);
    }
    return problems;
}
