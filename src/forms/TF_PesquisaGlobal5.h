#pragma once

#include <QDialog>

/// The search dialog TF_PesquisaGlobal5, created once when the library loads and reused by every caller.
class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal5"));
        setWindowTitle(QStringLiteral("Pesquisa "));
    }
};
