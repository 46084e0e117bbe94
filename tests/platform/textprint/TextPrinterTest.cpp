/*
 * Drives TextPrinter from end to end: a fixture configures it like the freight form, prints a
 * two-page job, and checks what close does with it. Without preview, close writes the document to
 * the chosen output, which is a dump file or an ESC/P stream on a port, or it raises an error.
 * With preview, close runs the dialog through the handler hook, and those tests click its
 * navigation, zoom, search, save and print controls. The OutputTarget and TextOutput tests fix how
 * file extensions and port names map to outputs. Handlers and answerers are replaced so no modal
 * dialog waits for a user, and TearDown resets them.
 */
#include "textprint/TextPrinter.h"
#include "textprint/DumpWriter.h"
#include "textprint/EscPWriter.h"
#include "textprint/TextPageView.h"
#include "textprint/TextPreviewDialog.h"
#include "textprint/TextPrintError.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kobri::textprint;
namespace ui = kobri::ui;

namespace
{

// Returns an empty array when the file can't be opened, so a missing output compares unequal to
// any non-empty expected content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A printer configured as the host's freight form leaves it, with a two-page job printed on it.
class TextPrinterJob : public testing::Test
{
protected:
    void SetUp() override
    {
        // Every file a test writes goes into this temporary directory.
        ASSERT_TRUE(m_dir.isValid());
        TextPrintSettings& settings = m_printer.settings();
        settings.title = QStringLiteral("Emissão dos Fretes");
        settings.lines = 36;
        settings.columns = 140;
        // Preview is left at the printer's default. The preview tests expect the handler to run
        // without setting it, so that default is on.
        settings.showProgress = false;
    }

    void TearDown() override
    {
        // These hooks are global, so they are cleared after each test. This keeps one test's
        // lambdas, which capture its locals, from running in the next test.
        TextPreviewDialog::setHandler({});
        ui::setMessageAnswerer({});
        ui::setSaveFileAnswerer({});
    }

    void printTwoPages()
    {
        // The job is opened before printing. Page 1 gets a plain item and a right-aligned amount;
        // page 2 gets one accented item that later tests search for and look for in the ESC/P
        // stream.
        m_printer.open();
        m_printer.print(3, 120, QStringLiteral("001234"));
        m_printer.printRight(20, 94, QStringLiteral("1234,50"));
        m_printer.newPage();
        m_printer.print(8, 12, QStringLiteral("Frigorífico Fim"));
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    TextPrinter m_printer;
};

} // namespace

TEST_F(TextPrinterJob, WithoutPreviewCloseWritesTheChosenOutput)
{
    m_printer.settings().preview = false;
    // fromPath picks the output kind from the extension, here JSON.
    m_printer.setOutput(OutputTarget::fromPath(path(QStringLiteral("fretes.json"))));
    printTwoPages();
    m_printer.close();
    EXPECT_FALSE(m_printer.isOpen());
    EXPECT_EQ(m_printer.pageCount(), 2);
    // pageCount and document stay readable after close, which is what lets the written file be
    // compared with a dump made afterwards.
    EXPECT_EQ(readFile(path(QStringLiteral("fretes.json"))), DumpWriter::json(m_printer.document()));
}

TEST_F(TextPrinterJob, WithoutPrintManagerTheEscPStreamGoesToThePort)
{
    m_printer.settings().preview = false;
    m_printer.settings().usePrintManager = false;
    // With the print manager off, the port setting names where the ESC/P stream goes. A path in
    // the temporary directory acts as the port here.
    m_printer.settings().port = path(QStringLiteral("lp0"));
    printTwoPages();
    m_printer.close();
    const QByteArray sent = readFile(path(QStringLiteral("lp0")));
    // The stream must begin with ESC @. On failure the bytes are printed as hex, since they are
    // not readable text.
    EXPECT_TRUE(sent.startsWith("\x1B@")) << sent.toHex(' ').toStdString();
    // The accent is dropped in the stream, so Frigorífico is written as Frigorifico.
    EXPECT_TRUE(sent.contains("Frigorifico Fim"));
    // One form feed per page, two in all.
    EXPECT_EQ(sent.count('\f'), 2);
}

TEST_F(TextPrinterJob, AnOutputThatCannotBeWrittenIsAnError)
{
    m_printer.settings().preview = false;
    // The folder doesn't exist, so writing fails, and the error surfaces from close.
    m_printer.setOutput({OutputKind::Text, path(QStringLiteral("no/such/folder/fretes.txt"))});
    printTwoPages();
    EXPECT_THROW(m_printer.close(), TextPrintError);
}

TEST_F(TextPrinterJob, APortWithoutItsDeviceIsAnErrorAndNoFileTakesItsPlace)
{
    // LPT names map one number lower, so LPT9 means /dev/lp8. The test only holds where that
    // device is absent.
    const QString device = TextOutput::devicePath(QStringLiteral("LPT9"));
    ASSERT_FALSE(QFileInfo::exists(device)) << device.toStdString();
    m_printer.settings().preview = false;
    m_printer.settings().usePrintManager = false;
    m_printer.settings().port = QStringLiteral("LPT9");
    printTwoPages();
    try {
        m_printer.close();
        ADD_FAILURE() << "printed to a port that does not exist";
    } catch (const TextPrintError& e) {
        // The message names both the port and the device it maps to.
        EXPECT_EQ(e.message(), QStringLiteral("A porta LPT9 não existe neste computador (/dev/lp8)."));
    }
    // Close must not create a plain file where the device would be.
    EXPECT_FALSE(QFileInfo::exists(device));
    QFile::remove(device); // what an earlier version left there
}

TEST_F(TextPrinterJob, CloseWithoutOpenIsAnError)
{
    EXPECT_THROW(m_printer.close(), TextPrintError);
    EXPECT_THROW(m_printer.newPage(), TextPrintError);
}

TEST_F(TextPrinterJob, PreviewShowsThePagesAndNavigates)
{
    int shown = 0;
    // The handler stands in for showing the dialog. It runs during close, with the dialog already
    // filled with the job's pages.
    TextPreviewDialog::setHandler([&](TextPreviewDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Emissão dos Fretes"));
        EXPECT_EQ(dialog.pageCount(), 2);
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("pageLabel"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), QStringLiteral("Página 1 de 2"));
        auto* next = dialog.findChild<QToolButton*>(QStringLiteral("nextPage"));
        auto* previous = dialog.findChild<QToolButton*>(QStringLiteral("previousPage"));
        // Previous is disabled on the first page; after Next, Next is disabled on the last page.
        EXPECT_FALSE(previous->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(dialog.currentPage(), 1);
        EXPECT_EQ(label->text(), QStringLiteral("Página 2 de 2"));
        EXPECT_FALSE(next->isEnabled());
        // The key clicks below need the dialog to be the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // PageUp moves back one page.
        QTest::keyClick(&dialog, Qt::Key_PageUp);
        EXPECT_EQ(dialog.currentPage(), 0);
    });
    printTwoPages();
    m_printer.close();
    EXPECT_EQ(shown, 1);
}

TEST_F(TextPrinterJob, PreviewZoomsAtTruePitch)
{
    TextPreviewDialog::setHandler([&](TextPreviewDialog& dialog) {
        auto* view = dialog.findChild<TextPageView*>();
        ASSERT_TRUE(view);
        const double dpi = view->logicalDpiX();
        // 140 columns of 1/17 inch plus 2 × 10 mm of margins.
        const double inches = 140.0 / 17 + 20 / 25.4;
        // At 96 dpi that is about 9.02 inches, roughly 866 pixels, at zoom 1.0.
        EXPECT_NEAR(view->width(), inches * dpi, 1.0);
        dialog.setZoom(2.0);
        // Width scales linearly with zoom, and the tolerance is doubled along with it.
        EXPECT_NEAR(view->width(), 2 * inches * dpi, 2.0);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Minus, Qt::ControlModifier);
        // Ctrl+Minus steps the zoom down from 2.0 to 1.5.
        EXPECT_DOUBLE_EQ(dialog.zoom(), 1.5);
    });
    printTwoPages();
    m_printer.close();
}

TEST_F(TextPrinterJob, PreviewSearchGoesToTheMatchOrTellsTheUser)
{
    QStringList messages;
    // Messages are collected instead of shown, and each one is answered with OK.
    ui::setMessageAnswerer([&](const QString& text, ui::MsgKind, int) {
        messages << text;
        return int(ui::mbOK);
    });
    TextPreviewDialog::setHandler([&](TextPreviewDialog& dialog) {
        // Search ignores case and moves the current page to the match, here page 2. The next
        // search goes back to page 1.
        EXPECT_TRUE(dialog.search(QStringLiteral("frigorífico")));
        EXPECT_EQ(dialog.currentPage(), 1);
        EXPECT_TRUE(dialog.search(QStringLiteral("001234")));
        EXPECT_EQ(dialog.currentPage(), 0);
        // A failed search leaves the page where it is and shows one message. The empty search
        // returns false without another message, since only one is collected.
        EXPECT_FALSE(dialog.search(QStringLiteral("Quorvel")));
        EXPECT_EQ(dialog.currentPage(), 0);
        EXPECT_FALSE(dialog.search(QString()));
    });
    printTwoPages();
    m_printer.close();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Texto não encontrado.")});
}

TEST_F(TextPrinterJob, PreviewSavesByExtensionAndPrintsToTheChosenOutput)
{
    // The upper-case extension still selects the plain text dump.
    const QString saved = path(QStringLiteral("fretes.TXT"));
    ui::setSaveFileAnswerer([&](const ui::SaveFileRequest&) { return saved; });
    m_printer.setOutput(OutputTarget::fromPath(path(QStringLiteral("fretes.prn"))));
    TextPreviewDialog::setHandler([&](TextPreviewDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        // Save asks for a file name through the answerer and writes by that name's extension.
        // Print writes the document to the printer's output, here an ESC/P file.
        QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("printButton")), Qt::LeftButton);
    });
    printTwoPages();
    m_printer.close();
    EXPECT_EQ(readFile(saved), DumpWriter::text(m_printer.document()));
    EXPECT_EQ(readFile(path(QStringLiteral("fretes.prn"))), EscPWriter::write(m_printer.document()));
}

TEST(OutputTarget, KindFollowsTheFileExtension)
{
    const std::pair<const char*, OutputKind> cases[] = {
        {"/tmp/a.pdf", OutputKind::Pdf}, {"/tmp/a.PDF", OutputKind::Pdf}, {"b.prn", OutputKind::EscP},
        {"c.txt", OutputKind::Text},     {"d.json", OutputKind::Json},
    };
    for (const auto& [name, kind] : cases) {
        const OutputTarget target = OutputTarget::fromPath(QString::fromUtf8(name));
        EXPECT_EQ(target.kind, kind) << name;
        EXPECT_EQ(target.path, QString::fromUtf8(name));
    }
    // A wrong extension, no extension, or a trailing non-matching suffix all throw. Only the last
    // suffix counts, so f.pdf.bak is rejected.
    for (const char* name : {"e.xls", "semextensao", "f.pdf.bak"}) {
        try {
            OutputTarget::fromPath(QString::fromUtf8(name));
            ADD_FAILURE() << name;
        } catch (const TextPrintError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Extensão de arquivo não suportada!"));
        }
    }
}

TEST(OutputTarget, PortNamesMapToDevices)
{
    // LPTn maps to /dev/lp(n-1) and COMn, in either case, to /dev/ttyS(n-1). A device path is
    // passed through unchanged.
    EXPECT_EQ(TextOutput::devicePath(QStringLiteral("LPT1")), QStringLiteral("/dev/lp0"));
    EXPECT_EQ(TextOutput::devicePath(QStringLiteral("com2")), QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(TextOutput::devicePath(QStringLiteral("/dev/usb/lp0")), QStringLiteral("/dev/usb/lp0"));
}

TEST(TextPrinter, OutputFollowsThePrintManagerSetting)
{
    TextPrinter printer;
    EXPECT_EQ(printer.objectName(), QStringLiteral("RDprint1"));
    // With the print manager on, the default output is the system printer. With it off, the output
    // is an ESC/P stream to the port setting, LPT1 by default.
    EXPECT_EQ(printer.output().kind, OutputKind::Printer);
    printer.settings().usePrintManager = false;
    EXPECT_EQ(printer.output().kind, OutputKind::EscP);
    EXPECT_EQ(printer.output().path, QStringLiteral("LPT1"));
    // An explicit output overrides the setting until clearOutput restores the one derived from it.
    printer.setOutput({OutputKind::Pdf, QStringLiteral("x.pdf")});
    EXPECT_EQ(printer.output().kind, OutputKind::Pdf);
    printer.clearOutput();
    EXPECT_EQ(printer.output().kind, OutputKind::EscP);
}
