/*
 * Indexes one statement's tokens and matches their groups. The constructor pairs each "(" with its
 * ")" and each CASE with its END using one stack pass, and records each pair in m_match. The
 * search helpers then jump over whole groups through skipGroup, so findTopLevel, findWord and
 * splitCommas only see tokens at nesting depth zero.
 */
#include "db/dialect/TokenList.h"

#include "db/DbError.h"

namespace kobri::db::dialect
{

TokenList::TokenList(std::vector<SqlToken> tokens) : m_tokens(std::move(tokens)), m_match(m_tokens.size(), -1)
{
    std::vector<int> open;
    for (int i = 0; i < size(); ++i) {
        // Parentheses and CASE share one stack, so a ")" closes only when the innermost open group
        // is "(", and END only when it is CASE. A mismatched closer is left unmatched.
        if (isSymbol(i, u"(") || isWord(i, u"CASE")) {
            open.push_back(i);
            if (open.size() > size_t(maxNesting))
                throw DbError(QStringLiteral("ORA-00900: parentheses or CASE nested more than %1 deep (nesting too "
                                             "deep for the embedded database)")
                                  .arg(maxNesting));
        } else if (isSymbol(i, u")") && !open.empty() && isSymbol(open.back(), u"(")) {
            m_match[size_t(open.back())] = i;
            open.pop_back();
        } else if (isWord(i, u"END") && !open.empty() && isWord(open.back(), u"CASE")) {
            m_match[size_t(open.back())] = i;
            open.pop_back();
        }
    }
}

int TokenList::closingParen(int open) const
{
    const int close = m_match[size_t(open)];
    if (close < 0)
        throw DbError(QStringLiteral("ORA-00907: missing right parenthesis"));
    return close;
}

int TokenList::caseEnd(int caseIndex) const
{
    const int end = m_match[size_t(caseIndex)];
    if (end < 0)
        throw DbError(QStringLiteral("ORA-00905: missing keyword END of CASE"));
    return end;
}

int TokenList::skipGroup(int i) const
{
    // A matched group is skipped whole. An unmatched opener or a stray ")" raises the error for
    // that group.
    if (const int close = m_match[size_t(i)]; close >= 0)
        return close + 1;
    if (isSymbol(i, u"("))
        return closingParen(i) + 1; // raises: unbalanced
    if (isWord(i, u"CASE"))
        return caseEnd(i) + 1; // raises: no END
    if (isSymbol(i, u")"))
        throw DbError(QStringLiteral("ORA-00933: unbalanced right parenthesis"));
    return i + 1;
}

int TokenList::findTopLevel(Span span, const std::function<bool(int)>& pred) const
{
    int i = span.begin;
    while (i < span.end) {
        // pred is tested at a group's opening token before the group is skipped, but never inside
        // it.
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
        // The result always has at least one part. An empty span gives one empty part, and a
        // trailing comma gives an empty last part. For "a , b" the parts are {0,1} and {2,3}.
        parts.push_back({start, comma});
        if (comma >= span.end)
            return parts;
        start = comma + 1;
    }
}

} // namespace kobri::db::dialect
