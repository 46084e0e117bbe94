#pragma once

#include <QDialog>

/// The search dialog TF_PesquisaGlobal, created once when the library loads and reused by every caller.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal"));
        setWindowTitle(QStringLiteral("Pesquisa "));
    }
};
