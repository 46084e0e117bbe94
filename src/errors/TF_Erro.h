#pragma once

#include <QDialog>
#include <exception>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

/**
 * @brief The error dialog: shows the readable text the database gives for an error message and keeps the
 * technical text for the clipboard. Its Translate is the library's handler of unhandled errors.
 */
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    /// The exception handler: the accounting path for "CTB_ONLINE" errors, the dialog for any other.
    void Translate(QObject* Sender, const std::exception& E);
    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

    /// The five lines the copy puts on the clipboard, each ending in CR LF.
    QString technicalReport() const;

    QString sMensagemTecnica;
    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
};
