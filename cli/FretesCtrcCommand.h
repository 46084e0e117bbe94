#pragma once

#include <QStringList>
#include <QTextStream>

struct CommandSyntax;

/// The options of `kobri imprime-ctrc`.
const CommandSyntax& imprimeCtrcSyntax();

/**
 * kobri imprime-ctrc --db PATH --layout dastrine|quorvel --empresa N --de DD/MM/YYYY --ate DD/MM/YYYY
 * --ctrc N[,N...] --saida FILE [--usuario NAME]: opens the host's freight-bill list with those filters (all
 * statuses), selects the bills by number and prints them with the chosen layout, without preview, to FILE
 * (.pdf, .prn, .txt or .json by its extension).
 * @throws kobri::Error for bad options and for bill numbers not in the list (nothing is printed then).
 */
int imprimeCtrcCommand(const QStringList& args, QTextStream& out);
