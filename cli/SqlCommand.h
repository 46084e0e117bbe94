#pragma once

#include <QStringList>
#include <QTextStream>

struct CommandSyntax;

/// The options of `kobri sql`.
const CommandSyntax& sqlSyntax();

/// kobri sql --db PATH [--usuario NAME] [--param NAME=TYPE:VALUE ...] (--file FILE | TEXT)
int sqlCommand(const QStringList& args, QTextStream& out);
