#pragma once

#include <QStringList>

class QWidget;

/**
 * @brief What a user would read wrong in a window as it shows now: a text in English (the words Qt and a
 * forgotten caption leave untranslated), a raw field name where a caption belongs (SEQUENCIAL_PRODUTO), or a
 * text its widget cuts short (a label, a button, a column caption, the entry of a list field narrower than its text).
 * @returns one line per problem, naming the widget and the text; empty when everything reads whole in Portuguese.
 */
QStringList readingProblems(const QWidget* window);

/// The first English word of a text (of those Qt's own dialogs and forgotten captions leave), empty when none.
QString englishWordIn(const QString& text);
