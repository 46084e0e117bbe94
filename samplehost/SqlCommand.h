#pragma once

#include <QStringList>
#include <QTextStream>

/// kobri sql --db PATH [--usuario NAME] [--param NAME=TYPE:VALUE ...] (--file FILE | TEXT)
int sqlCommand(const QStringList& args, QTextStream& out);
