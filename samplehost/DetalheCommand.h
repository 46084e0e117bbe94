#pragma once

#include <QStringList>
#include <QTextStream>

/// kobri detalhe --db PATH --romaneio N [--usuario NAME]: the documents of one load as CSV on @p out.
int detalheCommand(const QStringList& args, QTextStream& out);
