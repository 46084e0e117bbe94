/*
 * Builds the inconsistency report definition in code, with no designer file. Small factories make
 * Arial labels, full-width lines and 3.704-high data fields. The header, detail and footer bands
 * place these at fixed coordinates. inconsistencyReport joins the three bands with a default
 * PageSetup. inconsistencyColumns returns the same field names, in the same order, that the detail
 * band binds to.
 */
#include "errors/InconsistencyReport.h"

namespace kobri::errors {

using namespace kobri::report;

namespace {

// Every line item spans this length, starting at its given left.
constexpr double kLineLength = 202.142;

ReportFont arial(double points, bool bold = false, bool italic = false)
{
    return ReportFont{QStringLiteral("Arial"), points, bold, italic};
}

ReportItem label(QRectF rect, const QString& text, ReportFont font, Qt::Alignment alignment = Qt::AlignLeft)
{
    // Labels auto-size by default; the header turns this off only for its two fill-in labels.
    return ReportItem{
        .kind = ItemKind::Label, .rect = rect, .text = text, .font = font, .alignment = alignment, .autoSize = true};
}

ReportItem line(double left, double top, double height)
{
    return ReportItem{.kind = ItemKind::Line, .rect = {left, top, kLineLength, height}, .lineWeight = 0.75};
}

ReportItem field(const QString& name, double left, double width, Qt::Alignment alignment = Qt::AlignLeft)
{
    // The field name is also the item name, so each field can be looked up by its column name.
    return ReportItem{.kind = ItemKind::DataField,
                      .name = name,
                      .rect = {left, 0, width, 3.704},
                      .fieldName = name,
                      .font = arial(8),
                      .alignment = alignment};
}

ReportBand header()
{
    const ReportFont caption = arial(8);
    ReportBand band{38.1, {}};
    band.items = {
        label({99.748, 11.377, 97.102, 5.821}, "Relação Inconsistências Contabilização", arial(14, true),
              Qt::AlignRight),
        line(0.265, 18.256, 1.058),
        label({0.794, 20.638, 14.023, 3.969}, "Empresa:", arial(9, false, true)),
        label({15.610, 20.638, 113.242, 3.969}, "", arial(9, false, true)),
        label({2.117, 25.400, 12.700, 3.969}, "Período:", arial(9, false, true)),
        label({15.610, 25.400, 67.733, 3.969}, "", arial(9, false, true)),
        line(0, 32.808, 0.265),
        label({0.794, 33.338, 11.113, 3.704}, "Empresa", caption),
        label({13.229, 33.338, 5.821, 3.704}, "Data", caption),
        label({40.217, 33.338, 8.202, 3.704}, "Chave", caption),
        label({49.477, 33.338, 10.054, 3.704}, "Espécie", caption),
        label({86.519, 33.338, 14.288, 3.704}, "Documento", caption),
        label({107.950, 33.338, 12.965, 3.704}, "Descrição", caption),
        line(0, 37.306, 0.265),
    };
    // Indices 3 and 5 are the empty labels after "Empresa:" and "Período:". Inserting or
    // reordering items above them shifts these indices, and RelatorioBeforePrint would then fill
    // the wrong items.
    for (auto [index, name] : {std::pair{3, "pplbEmpresa"}, std::pair{5, "pplbPeriodo"}}) {
        band.items[index].name = name;
        band.items[index].autoSize = false;
    }
    return band;
}

ReportBand detail()
{
    // The band is exactly one field high; only the multi-line description can make it grow.
    ReportBand band{3.704, {}};
    band.items = {
        field("CODIGO_EMPRESA", 0.529, 11.113, Qt::AlignRight),
        field("DATA", 13.229, 16.933),
        field("CHAVE", 30.956, 17.463, Qt::AlignRight),
        field("ESPECIE", 49.213, 35.983),
        field("DOCUMENTO", 86.519, 20.638),
        field("DESCRICAO_ERRO", 107.950, 85.461),
    };
    // The description is the last field, and making it multi-line lets a long error text stretch
    // its row.
    band.items.back().kind = ItemKind::MultiLineField;
    return band;
}

ReportBand footer()
{
    const ReportFont font = arial(9);
    ReportBand band{5.027, {}};
    band.items = {
        line(0, 0, 1.058),
        label({0, 0.529, 52.652, 3.969}, "Kobri - Gestão Comercial", font),
        label({138.377, 0.529, 14.023, 3.969}, "Emissão:", font),
        ReportItem{.kind = ItemKind::SystemVariable,
                   .name = "data",
                   .rect = {153.723, 0.529, 16.404, 3.969},
                   .variable = SystemVariable::CurrentDate,
                   .font = font,
                   .autoSize = true},
        label({178.859, 0.529, 7.408, 3.969}, "Pag.:", font),
        ReportItem{.kind = ItemKind::SystemVariable,
                   .name = "pagina",
                   .rect = {194.998, 0.529, 1.852, 3.969},
                   .variable = SystemVariable::PageNumber,
                   .font = font,
                   .alignment = Qt::AlignRight,
                   .autoSize = true},
    };
    return band;
}

} // namespace

ReportDefinition inconsistencyReport()
{
    return ReportDefinition{PageSetup{}, header(), detail(), footer()};
}

QStringList inconsistencyColumns()
{
    // Must stay in step with the fields in detail().
    return {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"};
}

} // namespace kobri::errors
