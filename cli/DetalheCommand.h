#pragma once

#include <QStringList>
#include <QTextStream>

struct CommandSyntax;

/// The options of `kobri detalhe`.
const CommandSyntax& detalheSyntax();

/// kobri detalhe --db PATH --romaneio N [--usuario NAME]: the documents of one load as CSV on @p out.
int detalheCommand(const QStringList& args, QTextStream& out);
