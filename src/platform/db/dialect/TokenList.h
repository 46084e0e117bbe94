#pragma once

#include "db/dialect/SqlToken.h"

#include <functional>
#include <vector>

namespace kobri::db::dialect
{

/// A half-open range [begin, end) of token indexes.
struct Span {
    int begin = 0;
    int end = 0;
    bool empty() const { return begin >= end; }
};

/**
 * @brief The tokens of one statement with the navigation the rewriters share: matching parentheses,
 * top-level splitting, keyword search outside parentheses.
 */
class TokenList
{
public:
    /// Deepest nesting of parentheses and CASE blocks accepted; the rewriters recurse once per level.
    static constexpr int maxNesting = 100;

    /// @throws DbError when parentheses and CASE blocks nest deeper than maxNesting.
    explicit TokenList(std::vector<SqlToken> tokens);

    int size() const { return int(m_tokens.size()); }
    const SqlToken& operator[](int i) const { return m_tokens[size_t(i)]; }
    bool isWord(int i, QStringView w) const { return i >= 0 && i < size() && m_tokens[size_t(i)].isWord(w); }
    bool isSymbol(int i, QStringView s) const { return i >= 0 && i < size() && m_tokens[size_t(i)].isSymbol(s); }

    /// Index of the ")" that closes the "(" at open. @throws DbError when unbalanced.
    int closingParen(int open) const;
    /// Index of the END that closes the CASE at caseIndex. @throws DbError when missing.
    int caseEnd(int caseIndex) const;
    /// Index just past the parenthesised group or CASE block starting at i, or i + 1.
    int skipGroup(int i) const;
    /// First index in span, outside parentheses and CASE blocks, where pred holds; span.end when none.
    int findTopLevel(Span span, const std::function<bool(int)>& pred) const;
    /// First top-level occurrence of the word; span.end when none.
    int findWord(Span span, QStringView word) const;
    /// Splits span at top-level commas.
    std::vector<Span> splitCommas(Span span) const;

private:
    std::vector<SqlToken> m_tokens;
    std::vector<int> m_match; ///< per "(" its ")", per CASE its END; -1 elsewhere or when unbalanced
};

} // namespace kobri::db::dialect
