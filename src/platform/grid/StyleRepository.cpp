/*
 * Builds the "Windows Standard" repository once and provides lookups in it by name.
 * buildWindowsStandard first registers the named cell styles, then copies them into a sheet and
 * adds it as "Default". It then reuses the same sheet object, with the band-header style added, as
 * "Default2". Lookups are linear searches that return the first entry with a matching name.
 */
#include "grid/StyleRepository.h"

#include <QStringList>

namespace kobri::grid
{

namespace
{

// Builds a Verdana 8 style with the given background; the caller supplies the text colour.
CellStyle verdana(const char* background, const QColor& text)
{
    return {QColor(QLatin1String(background)), text, QFont(QStringLiteral("Verdana"), 8)};
}

StyleRepository buildWindowsStandard()
{
    StyleRepository r;
    const QColor black(Qt::black), white(Qt::white);
    r.addStyle(QStringLiteral("Content"), verdana("#FFFFFF", black));
    r.addStyle(QStringLiteral("ContentEven"), verdana("#F1F0ED", black));
    r.addStyle(QStringLiteral("ContentOdd"), verdana("#FFFFFF", black));
    r.addStyle(QStringLiteral("Selection"), verdana("#0A246A", white));
    r.addStyle(QStringLiteral("Inactive"), verdana("#0A246A", white));
    r.addStyle(QStringLiteral("Footer"), verdana("#D4D0C8", black));
    r.addStyle(QStringLiteral("Indicator"), verdana("#D4D0C8", black));
    r.addStyle(QStringLiteral("Group"), verdana("#808080", QColor(QLatin1String("#D4D0C8"))));
    r.addStyle(QStringLiteral("GroupByBox"), verdana("#3A6EA5", white));
    // Header leaves its text colour unset, so the widget's default text colour applies.
    r.addStyle(QStringLiteral("Header"), {QColor(QLatin1String("#DEDEBC")), {}, QFont(QStringLiteral("Verdana"), 8)});
    r.addStyle(QStringLiteral("Preview"), verdana("#FFFFFF", QColor(QLatin1String("#0A246A"))));
    r.addStyle(QStringLiteral("BandHeader"),
               {QColor(QLatin1String("#D4D0C8")), black, QFont(QStringLiteral("Tahoma"), 10)});

    // bandHeader is not assigned here, so "Default" keeps an unset band-header style.
    GridStyleSheet sheet;
    sheet.name = QStringLiteral("Default");
    sheet.caption = QStringLiteral("Windows Standard");
    sheet.content = r.style(QStringLiteral("Content"));
    sheet.contentEven = r.style(QStringLiteral("ContentEven"));
    sheet.selection = r.style(QStringLiteral("Selection"));
    sheet.inactiveSelection = r.style(QStringLiteral("Inactive"));
    sheet.footer = r.style(QStringLiteral("Footer"));
    sheet.header = r.style(QStringLiteral("Header"));
    sheet.indicator = r.style(QStringLiteral("Indicator"));
    sheet.group = r.style(QStringLiteral("Group"));
    sheet.groupByBox = r.style(QStringLiteral("GroupByBox"));
    sheet.preview = r.style(QStringLiteral("Preview"));
    r.addStyleSheet(sheet);

    // addStyleSheet stored a copy, so changing the sheet now leaves "Default" as it was added.
    sheet.name = QStringLiteral("Default2");
    sheet.bandHeader = r.style(QStringLiteral("BandHeader"));
    r.addStyleSheet(sheet);
    return r;
}

} // namespace

const StyleRepository& StyleRepository::windowsStandard()
{
    // A function-local static is built on the first call, and C++11 makes that initialization
    // thread-safe.
    static const StyleRepository repository = buildWindowsStandard();
    return repository;
}

void StyleRepository::addStyle(const QString& name, const CellStyle& style)
{
    m_styles.emplace_back(name, style);
}

CellStyle StyleRepository::style(const QString& name) const
{
    // With duplicate names, the style added first wins. An unknown name yields a CellStyle with
    // invalid colours and no font.
    for (const auto& [styleName, style] : m_styles) {
        if (styleName == name)
            return style;
    }
    return {};
}

void StyleRepository::addStyleSheet(const GridStyleSheet& sheet)
{
    // push_back may reallocate, which invalidates pointers returned by earlier styleSheet() calls.
    m_sheets.push_back(sheet);
}

const GridStyleSheet* StyleRepository::styleSheet(const QString& name) const
{
    for (const GridStyleSheet& sheet : m_sheets) {
        if (sheet.name == name)
            return &sheet;
    }
    return nullptr;
}

} // namespace kobri::grid
