#include "db/dialect/TokenList.h"

#include "db/DbError.h"

namespace kobri::db::dialect {

int TokenList::closingParen(int open) const
{
    int depth = 0;
    for (int i = open; i < size(); ++i) {
        if (isSymbol(i, u"("))
            ++depth;
        else if (isSymbol(i, u")") && --depth == 0)
            return i;
    }
    throw DbError(QStringLiteral("ORA-00907: missing right parenthesis"));
}

int TokenList::caseEnd(int caseIndex) const
{
    int i = caseIndex + 1;
    while (i < size()) {
        if (isWord(i, u"END"))
            return i;
        i = skipGroup(i);
    }
    throw DbError(QStringLiteral("ORA-00905: missing keyword END of CASE"));
}

int TokenList::skipGroup(int i) const
{
    if (isSymbol(i, u"("))
        return closingParen(i) + 1;
    if (isWord(i, u"CASE"))
        return caseEnd(i) + 1;
    if (isSymbol(i, u")"))
        throw DbError(QStringLiteral("ORA-00933: unbalanced right parenthesis"));
    return i + 1;
}

int TokenList::findTopLevel(Span span, const std::function<bool(int)>& pred) const
{
    int i = span.begin;
    while (i < span.end) {
        if (pred(i))
            return i;
        i = skipGroup(i);
    }
    return span.end;
}

int TokenList::findWord(Span span, QStringView word) const
{
    return findTopLevel(span, [&](int i) { return isWord(i, word); });
}

std::vector<Span> TokenList::splitCommas(Span span) const
{
    std::vector<Span> parts;
    int start = span.begin;
    while (true) {
        const int comma = findTopLevel({start, span.end}, [&](int i) { return isSymbol(i, u","); });
        parts.push_back({start, comma});
        if (comma >= span.end)
            return parts;
        start = comma + 1;
    }
}

} // namespace kobri::db::dialect
