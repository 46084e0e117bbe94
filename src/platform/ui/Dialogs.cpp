#include "ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QTreeView>

namespace kobri::ui {

namespace {

MessageAnswerer& messageAnswerer()
{
    static MessageAnswerer answerer;
    return answerer;
}

SaveFileAnswerer& saveFileAnswerer()
{
    static SaveFileAnswerer answerer;
    return answerer;
}

struct KindLook {
    QMessageBox::Icon icon;
    const char* caption;
};

KindLook lookOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Error:
        return {QMessageBox::Critical, "Erro"};
    case MsgKind::Warning:
        return {QMessageBox::Warning, "Aviso"};
    case MsgKind::Information:
        return {QMessageBox::Information, "Informação"};
    case MsgKind::Confirmation:
        break;
    }
    return {QMessageBox::Question, "Confirmação"};
}

int showMessageBox(const QString& text, MsgKind kind, int buttons)
{
    const KindLook look = lookOf(kind);
    QMessageBox box(look.icon, QString::fromUtf8(look.caption), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const std::pair<MsgButton, const char*> captions[] = {
        {mbYes, "&Sim"}, {mbNo, "&Não"}, {mbOK, "OK"}, {mbCancel, "Cancelar"}};
    std::vector<std::pair<QAbstractButton*, MsgButton>> added;
    for (const auto& [button, caption] : captions) {
        if (buttons & button) {
            const auto role = button == mbNo || button == mbCancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
            added.emplace_back(box.addButton(QString::fromUtf8(caption), role), button);
        }
    }
    box.exec();
    for (const auto& [widget, button] : added) {
        if (box.clickedButton() == widget)
            return button;
    }
    return buttons & mbCancel ? mbCancel : buttons & mbNo ? mbNo : mbOK;
}

/// "Caption|*.EXT|Caption2|*.EXT2" as Qt name filters. Qt lists by the patterns it finds in parentheses at the end
/// of a filter and shows the filter whole, so a caption that ends with its patterns ("Excel XLSX (*.xlsx)") is shown
/// as written; any other caption gets the pattern appended ("Caption (*.EXT)"). Names match without regard to case.
QStringList qtFilters(const QString& filter)
{
    static const QRegularExpression endsWithPatterns(QStringLiteral("\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString caption = parts[i].trimmed();
        filters << (endsWithPatterns.match(caption).hasMatch() ? caption
                                                               : QStringLiteral("%1 (%2)").arg(caption, parts[i + 1]));
    }
    return filters;
}

/// Widens the columns of the dialog's detail view to their captions, which Portuguese makes longer than Qt's
/// widths ("Data de modificação"), and the dialog, once it is laid out, so that every column is in sight.
void showDetailsWhole(QFileDialog& dialog)
{
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView* header = details->header();
    for (int section = 1; section < header->count(); ++section) {
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = section;
        option.text = header->model()->headerData(section, Qt::Horizontal).toString();
        QSize needed = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
        if (header->isSortIndicatorShown()) // room for the arrow, as the header itself counts it
            needed.rwidth() += needed.height() + header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
        header->resizeSection(section, std::max(header->sectionSize(section), needed.width()));
    }
    QTimer::singleShot(0, &dialog, [&dialog, details] {
        const int missing = details->header()->length() - details->viewport()->width();
        if (missing > 0)
            dialog.resize(std::min(dialog.width() + missing, dialog.screen()->availableGeometry().width()),
                          dialog.height());
    });
}

QString showSaveDialog(const SaveFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    const QStringList filters = qtFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    dialog.setDefaultSuffix(request.defaultExtension);
    showDetailsWhole(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

int messageDlg(const QString& text, MsgKind kind, int buttons)
{
    if (messageAnswerer())
        return messageAnswerer()(text, kind, buttons);
    return showMessageBox(text, kind, buttons);
}

void setMessageAnswerer(MessageAnswerer answerer)
{
    messageAnswerer() = std::move(answerer);
}

QString saveFileDialog(const SaveFileRequest& request)
{
    if (saveFileAnswerer())
        return saveFileAnswerer()(request);
    return showSaveDialog(request);
}

void setSaveFileAnswerer(SaveFileAnswerer answerer)
{
    saveFileAnswerer() = std::move(answerer);
}

} // namespace kobri::ui
