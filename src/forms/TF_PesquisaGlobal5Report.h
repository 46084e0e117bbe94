#pragma once

#include <QDialog>

/// The search dialog TF_PesquisaGlobal5Report, created once when the library loads and reused by every caller.
class TF_PesquisaGlobal5Report : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
        setWindowTitle(QStringLiteral("Pesquisa "));
    }
};
