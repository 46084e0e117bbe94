#pragma once

#include <QString>

namespace kobri::textprint
{

/// Line spacing of the form (host property TamanhoQteLPP).
enum class LinesPerInch { Seis = 6, Oito = 8 };

/// Pitch of the job's default font (host property FonteTamanhoPadrao); columns are counted in it.
enum class FontSize { S10cpp = 10, S17cpp = 17 };

/// Font of one printed item: the job's default, or an explicit pitch.
enum class ItemFont { Default, Cpi10, Cpi17 };

enum class Align { Left, Right };

/// Printer family (host property FabricanteImpressora); every family is driven with ESC/P.
enum class PrinterFamily { Epson };

/// What happens to accented letters on the dot-matrix stream (host property Acentuacao).
enum class Accents {
    Transliterate, ///< "São Paulo" prints as "Sao Paulo"
    Latin1         ///< sent as ISO 8859-1 bytes, for printers set to that character table
};

/// Margins in millimetres around the form on page-based outputs (preview, PDF, system printer).
struct Margins {
    double left = 10;
    double top = 10;
    double right = 10;
    double bottom = 10;
};

/// Buttons of the preview window (host property OpcoesPreview, besides Preview itself).
struct PreviewButtons {
    bool print = true;
    bool save = true;
    bool search = true;
};

/// Default style of the job's font (host property FonteEstiloPadrao).
struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

/**
 * @brief The settings of a text print component, named after the host's properties in the comments.
 *
 * A job takes a copy when it opens; changing them afterwards affects the next job only. Page-based outputs
 * use a page the size of the form plus the margins, so the form is always upright.
 */
struct TextPrintSettings {
    LinesPerInch linesPerInch = LinesPerInch::Seis;     ///< TamanhoQteLPP
    FontSize defaultFont = FontSize::S17cpp;            ///< FonteTamanhoPadrao
    int lines = 66;                                     ///< TamanhoQteLinhas: form length in lines
    int columns = 136;                                  ///< TamanhoQteColunas: widest accepted column
    bool preview = true;                                ///< OpcoesPreview.Preview
    PreviewButtons previewButtons;                      ///< OpcoesPreview buttons
    QString title;                                      ///< TitulodoRelatorio: preview caption, PDF title
    PrinterFamily printerFamily = PrinterFamily::Epson; ///< FabricanteImpressora
    QString port = QStringLiteral("LPT1");              ///< PortaComunicacao: LPTn, COMn or a device path
    bool usePrintManager = true;                        ///< UsaGerenciadorImpr: system printer instead of the port
    Accents accents = Accents::Transliterate;           ///< Acentuacao
    bool showProgress = true;                           ///< MostrarProgresso
    int copies = 1;                                     ///< Copias
    Margins margins;                                    ///< Margens
    FontStyle defaultStyle;                             ///< FonteEstiloPadrao
};

} // namespace kobri::textprint
