#pragma once

#include <QDialog>

/// The search dialog TF_PesquisaGlobal2, created once when the library loads and reused by every caller.
class TF_PesquisaGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal2"));
        setWindowTitle(QStringLiteral("Pesquisa "));
    }
};
