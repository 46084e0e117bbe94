#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kobri::ui {

enum class MsgKind { Error, Warning, Information, Confirmation };

/// Buttons of a message dialog; combine with |. The answer is one of them.
enum MsgButton { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };

/**
 * @brief Shows a modal message dialog with the icon of its kind, Portuguese captions ("Erro", "Aviso",
 * "Informação", "Confirmação") and the given buttons ("&Sim", "&Não", "OK", "Cancelar").
 * @returns the button pressed; closing the window answers mbCancel, or mbNo/mbOK when absent.
 */
int messageDlg(const QString& text, MsgKind kind, int buttons);

/// Replaces the answering of message dialogs (tests); an empty function restores the modal QMessageBox.
using MessageAnswerer = std::function<int(const QString& text, MsgKind kind, int buttons)>;
void setMessageAnswerer(MessageAnswerer answerer);

/// What a save-file dialog is asked to show. Filters come as "Caption|*.EXT" pairs.
struct SaveFileRequest {
    QString title;
    QString filter;  ///< "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"
    int filterIndex = 1;
    QString defaultExtension;
    bool overwritePrompt = false;
};

/// Shows a modal save-file dialog. @returns the chosen full path, or empty text when cancelled.
QString saveFileDialog(const SaveFileRequest& request);

using SaveFileAnswerer = std::function<QString(const SaveFileRequest& request)>;
void setSaveFileAnswerer(SaveFileAnswerer answerer);

} // namespace kobri::ui
