/*
 * Tests the numeric edit TNumEdit and its key filter in a window where the edit is followed in tab
 * order by a plain QLineEdit, with the beeper hook counting every refused input. Most tests are
 * case tables: each case moves focus away, sets decimals and value, enters the edit by Tab so its
 * whole text is selected, and then types a script, pastes or drops text. It then checks the text,
 * Value() and the beep count. Whole texts reach the edit through arrive(), which takes four
 * routes. Other tests cover the width limit, the edit and display forms, the range check on
 * leaving, and the painted pixels. The expected texts use the decimal comma and the thousands
 * point.
 */
#include "forms/NumEdit.h"
#include "forms/NumKeyFilter.h"
#include "ui/controls/SystemBeep.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <cmath>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

/// A window with a numeric edit and a plain edit after it in tab order; counts beeps.
class NumEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Refusals are counted instead of sounding; TearDown puts back an empty beeper because
        // this lambda captures the fixture, which is destroyed after each test.
        kobri::ui::setBeeper([this] { ++beeps; });
        auto* layout = new QHBoxLayout(&window);
        edit = new TNumEdit(&window);
        edit->setObjectName(QStringLiteral("Edt_Valor"));
        // The width bounds how many characters the edit accepts, as the narrower width in
        // RefusesCharactersBeyondTheVisibleWidth shows.
        edit->setFixedWidth(160);
        next = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus and key clicks need an active window, so the test stops here if activation never
        // happens.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus starts on the other edit so that enter() causes a real focus-in on the numeric
        // edit.
        next->setFocus();
    }
    void TearDown() override { kobri::ui::setBeeper({}); }

    void enter()
    {
        // Tab-reason entry is the entry that selects the whole text; beeps are zeroed after it so
        // only the beeps from typing count.
        edit->setFocus(Qt::TabFocusReason);
        beeps = 0;
    }

    /// Types a script into the edit: plain characters, and <BS>, <HOME>, <END>, <LEFT>, <RIGHT>.
    void type(const QString& script)
    {
        // Tokens are checked before plain characters; a '<' that starts no token is typed as
        // itself.
        static const std::pair<QString, Qt::Key> named[] = {{"<BS>", Qt::Key_Backspace},
                                                            {"<HOME>", Qt::Key_Home},
                                                            {"<END>", Qt::Key_End},
                                                            {"<LEFT>", Qt::Key_Left},
                                                            {"<RIGHT>", Qt::Key_Right}};
        // i moves past a whole token or one character; for "<END>-" the token moves i from 0 to 5,
        // and then '-' is typed.
        for (int i = 0; i < script.size();) {
            bool matched = false;
            for (const auto& [token, key] : named) {
                if (script.mid(i).startsWith(token)) {
                    QTest::keyClick(edit, key);
                    i += int(token.size());
                    matched = true;
                    break;
                }
            }
            if (!matched)
                QTest::keyClicks(edit, script.mid(i++, 1));
        }
    }

    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* next = nullptr;
    // Number of beeper calls since the last reset.
    int beeps = 0;
};

struct KeyCase {
    int decimals;
    double start; ///< value before the focus enters
    const char* keys;
    const char* text;
    double value;
    int beeps;
};

TEST_F(NumEditTest, FiltersTypedKeys)
{
    // "1a2 b" refuses 'a', ' ' and 'b' for three beeps; with zero decimals both separators in
    // "12,3.4" are refused. A lone '-' replaces the selected "12,50" and reads as 0, and zero
    // takes no sign. "<END>4" on "1,23" beeps because both decimal places are full. Typing ','
    // after "12" in "12345" leaves "12,34". On "12,50", ',' at the start jumps behind the existing
    // comma, so "7" gives "12,75", while <BS> there removes the comma and gives "1250".
    const KeyCase cases[] = {
        // the whole text is selected on entry, so the first key replaces it
        {2, 0, "1234,5", "1234,5", 1234.5, 0},
        {2, 0, "7.5", "7,5", 7.5, 0},
        {2, 0, "1a2 b", "12", 12, 3},
        {0, 0, "12,3.4", "1234", 1234, 2},
        // sign toggling keeps the caret on its digit
        {2, 12.5, "<END>-", "-12,50", -12.5, 0},
        {2, 12.5, "<END>--", "12,50", 12.5, 0},
        {2, 12.5, "<HOME><RIGHT>-9", "-192,50", -192.5, 0},
        {2, 0, "<END>-", "0,00", 0, 0},
        {2, 12.5, "-", "-", 0, 0},
        // nothing may be typed in front of the minus sign
        {2, -3, "<HOME>5,", "-3,00", -3, 2},
        {2, -3, "<HOME>-", "3,00", 3, 0},
        // decimal places
        {2, 1.23, "<END>4", "1,23", 1.23, 1},
        {2, 1.23, "<END><LEFT>9", "1,29", 1.29, 0},
        {2, 1.23, "<END><LEFT><BS>", "1,3", 1.3, 0},
        {2, 1.23, "<END><BS>7", "1,27", 1.27, 0},
        // the separator cuts the digits after the caret down to the decimal places, or jumps behind the one there
        {2, 0, "12345<HOME><RIGHT><RIGHT>,", "12,34", 12.34, 0},
        {3, 0, "12345<HOME><RIGHT>,", "1,234", 1.234, 0},
        {2, 0, "12<HOME>,", ",12", 0.12, 0},
        {2, 12.5, "<HOME>,7", "12,75", 12.75, 0},
        {2, 12.5, "<HOME>,<BS>", "1250", 1250, 0},
    };
    // Each case leaves the edit first, so setValue acts on an unfocused edit and the entry selects
    // afresh.
    for (const KeyCase& c : cases) {
        next->setFocus();
        edit->setDecimals(c.decimals);
        edit->setValue(c.start);
        enter();
        type(QString::fromUtf8(c.keys));
        // The keys and the start value name the failing case in the message.
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text)) << c.keys << " from " << c.start;
        EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.keys << " from " << c.start;
        EXPECT_EQ(beeps, c.beeps) << c.keys << " from " << c.start;
    }
}

TEST_F(NumEditTest, RefusesControlCombinationsButKeepsTheClipboard)
{
    edit->setValue(42);
    enter();
    // Control combinations such as Ctrl+A are refused with a beep, but Ctrl+C copies the selected
    // "42,00" and Delete removes the whole selection.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(beeps, 1);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QString());
    // Pasting into the emptied field brings back the copied text without a beep.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("42,00"));
    EXPECT_EQ(beeps, 1);
    // pasting at the end of a full decimal part is refused like a digit
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("42,00"));
    EXPECT_EQ(beeps, 2);
}

/// The ways a whole text arrives in a field at once, instead of key by key.
enum class Arrival { CtrlV, ContextMenuPaste, Drop, InputMethod };

// Delivers the whole text at once along the chosen route; both clipboard routes overwrite the
// system clipboard.
void arrive(TNumEdit* edit, Arrival way, const QString& text)
{
    switch (way) {
    case Arrival::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return;
    case Arrival::ContextMenuPaste: {
        QGuiApplication::clipboard()->setText(text);
        // The context menu runs its own event loop inside sendEvent, so the menu action is queued
        // before the event is sent. It triggers the entry whose text starts with QLineEdit's
        // translated "&Paste", because the entry also carries its shortcut text. It then closes
        // the menu so sendEvent returns, and an ASSERT here only leaves the lambda.
        QTimer::singleShot(50, [] {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            bool pasted = false;
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                    action->trigger();
                    pasted = true;
                }
            }
            EXPECT_TRUE(pasted) << "no paste entry in the menu";
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, edit->rect().center(), edit->mapToGlobal(edit->rect().center()));
        QApplication::sendEvent(edit, &event);
        return;
    }
    case Arrival::Drop: {
        QMimeData data;
        data.setText(text);
        // The drop point lies inside the edit, near its right end.
        const QPointF at(edit->width() - 4, edit->height() / 2);
        // The drag-enter event goes first so the edit can accept the drop that follows.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
        return;
    }
    case Arrival::InputMethod: {
        // An event that carries only a commit string inserts the text in one piece, like a
        // finished composition.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
        return;
    }
    }
}

TEST_F(NumEditTest, TextArrivingWholeIsTakenOnlyWhenItCouldBeTypedWhole)
{
    struct Case {
        int decimals;
        const char* arriving;
        const char* text; ///< after it arrived in the emptied field
        int beeps;
    };
    // Zero decimals refuse "12,5" whole with one beep and leave the field empty. With two decimals
    // "3.25" takes the point as decimal ("3,25"). "1.234,56" is read as the display form and
    // stripped to "1234,56". With three decimals "1.234" becomes "1,234", while with zero decimals
    // "1.000" becomes "1000". Groups of other than three digits, as in "12.34,5", are refused.
    const Case cases[] = {
        {0, "12", "12", 0},     {0, "12,5", "", 1},  {0, "12.5", "", 1}, {0, "-7", "-7", 0},
        {0, "1-2", "", 1},      {0, "1a", "", 1},    {0, "1.00", "", 1}, {2, "12,5", "12,5", 0},
        {2, "3.25", "3,25", 0}, {2, "1,234", "", 1}, {2, "1,2,3", "", 1}, {2, " 5", "", 1},
        // the display form, as the edit paints it: thousands points and the decimal comma
        {2, "1.234,56", "1234,56", 0}, {2, "-1.234.567,8", "-1234567,8", 0}, {2, "1.234.567", "1234567", 0},
        {0, "1.000", "1000", 0},       {0, "12.345.678", "12345678", 0},    {3, "1.234", "1,234", 0},
        {2, "1.234,567", "", 1},       {0, "1.234,5", "", 1},               {2, "12.34,5", "", 1},
        {2, "1.2345,6", "", 1},
    };
    // Every case runs once for each of the four routes.
    for (Arrival way : {Arrival::CtrlV, Arrival::ContextMenuPaste, Arrival::Drop, Arrival::InputMethod}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "way " << int(way) << ", " << c.arriving << ", decimals " << c.decimals);
            edit->setDecimals(c.decimals);
            enter();
            // Backspace removes the text selected on entry, so the arriving text lands in an empty
            // field.
            QTest::keyClick(edit, Qt::Key_Backspace);
            beeps = 0;
            arrive(edit, way, QString::fromUtf8(c.arriving));
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(beeps, c.beeps);
            // With zero decimals no accepted text may carry a fraction.
            if (c.decimals == 0)
                EXPECT_EQ(edit->Value(), std::trunc(edit->Value()));
            next->setFocus();
        }
    }
}

TEST_F(NumEditTest, RefusesCharactersBeyondTheVisibleWidth)
{
    // Twenty digits cannot fit in 50 pixels, so typing is expected to stop somewhere between 3 and
    // 19 characters, with the text's advance within the width.
    edit->setFixedWidth(50);
    enter();
    type(QStringLiteral("12345678901234567890"));
    EXPECT_GT(edit->text().size(), 2);
    EXPECT_LT(edit->text().size(), 20);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), 50);
}

TEST_F(NumEditTest, EntrySelectsTheEditFormAndLeavingPaintsTheDisplayForm)
{
    // The edit is not focused here, so it paints the display form with thousands points; entering
    // shows the edit form without them, fully selected.
    edit->setValue(1234567.8);
    EXPECT_EQ(edit->paintedText(), QStringLiteral("1.234.567,80"));
    enter();
    EXPECT_EQ(edit->text(), QStringLiteral("1234567,80"));
    EXPECT_EQ(edit->selectedText(), edit->text());
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), QStringLiteral("1234567,80"));
}

TEST_F(NumEditTest, TypedTextBecomesTheEditFormOnTheNextEntry)
{
    enter();
    type(QStringLiteral("5,1"));
    next->setFocus(Qt::TabFocusReason);
    // Leaving pads the typed "5,1" to the two decimal places in the painted form.
    EXPECT_EQ(edit->paintedText(), QStringLiteral("5,10"));
    enter();
    EXPECT_EQ(edit->text(), QStringLiteral("5,10"));
}

TEST_F(NumEditTest, MouseEntrySelectsAll)
{
    edit->setValue(12);
    // The first click focuses the unfocused edit and selects all; a click on the already focused
    // edit only places the caret.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12,00"));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    EXPECT_TRUE(edit->selectedText().isEmpty());
}

TEST_F(NumEditTest, DecimalsRewriteTheText)
{
    edit->setValue(3.14159);
    EXPECT_EQ(edit->text(), QStringLiteral("3,14"));
    // After the rewrite to "3,14", the value kept is expected to be the rounded one, so going back
    // to three decimals gives "3,000" and not "3,142".
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
    edit->setDecimals(3);
    EXPECT_EQ(edit->text(), QStringLiteral("3,000"));
}

struct RangeCase {
    double min;
    double max;
    double value;
    bool inRange;
};

TEST_F(NumEditTest, LeavingChecksTheRange)
{
    // Both bounds zero accepts -5, so no limit applies; min 5 with max 0 still refuses 7; -1 lies
    // inside -3..0.
    const RangeCase cases[] = {
        {1, 10, 0, false}, {1, 10, 1, true}, {1, 10, 10, true}, {1, 10, 10.5, false},
        {0, 0, -5, true},  {5, 0, 7, false}, {-3, 0, -1, true},
    };
    for (const RangeCase& c : cases) {
        next->setFocus();
        edit->setMinValue(c.min);
        edit->setMaxValue(c.max);
        edit->setValue(c.value);
        enter();
        // The spy is made after entry, so it counts only the exit caused by this Tab.
        QSignalSpy exited(edit, &TNumEdit::exited);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(next->hasFocus(), c.inRange) << c.min << ".." << c.max << " " << c.value;
        EXPECT_EQ(edit->hasFocus(), !c.inRange);
        EXPECT_EQ(exited.count(), c.inRange ? 1 : 0);
        EXPECT_EQ(beeps, c.inRange ? 0 : 1);
        // A refused exit keeps the focus and selects the whole text again, ready to be retyped.
        if (!c.inRange)
            EXPECT_EQ(edit->selectedText(), edit->text());
    }
}

TEST_F(NumEditTest, OutOfRangeGoesToItsReceiverInsteadOfBeeping)
{
    // The edit still holds its initial 0, which is below the minimum of 1.
    edit->setMinValue(1);
    edit->setMaxValue(10);
    int outOfRange = 0;
    // With a receiver connected, leaving out of range emits this signal instead of beeping.
    QObject::connect(edit, &TNumEdit::OnOutOfRange, edit, [&] { ++outOfRange; });
    enter();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(beeps, 0);
    // The refused Tab left the text selected, so "7" replaces it and the next Tab passes, without
    // a second signal.
    type(QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(outOfRange, 1);
}

} // namespace

namespace
{

/// Leftmost and rightmost columns of the widget's painting that hold dark (text) pixels.
std::pair<int, int> inkExtent(QWidget* w)
{
    const QImage image = w->grab().toImage();
    // left starts past the last column and right at -1, so an image with no dark pixel returns
    // right = -1, which the tests guard against.
    int left = image.width();
    int right = -1;
    // A 3-pixel margin is skipped on each side so the frame is not taken for text.
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST_F(NumEditTest, UnfocusedPaintingShowsTheDisplayFormWhereAligned)
{
    edit->setValue(1234567.8);
    const auto [left, right] = inkExtent(edit);
    ASSERT_GE(right, 0);
    EXPECT_GT(left, edit->width() / 3);
    // Right alignment puts the last dark column within 12 pixels of the right edge.
    EXPECT_GT(right, edit->width() - 12);
    edit->setShowSeparator(false);
    const auto [plainLeft, plainRight] = inkExtent(edit);
    EXPECT_GT(plainLeft, left); // two thousands separators fewer
    EXPECT_EQ(plainRight, right);
    edit->setAlignment(Qt::AlignLeft);
    const auto [leftAligned, leftAlignedRight] = inkExtent(edit);
    // Left alignment moves the ink to the left, and its right end stays near the middle.
    EXPECT_LT(leftAligned, 12);
    EXPECT_LT(leftAlignedRight, edit->width() / 2 + 20);
}

} // namespace

TEST(NumKeyFilter, TakingTheMinusAwayWithTheCaretInFrontOfItLeavesTheCaretAtTheStart)
{
    // The filter is used without a widget: it maps one key and a text/caret state to a new state
    // and a key.
    const kobri::forms::NumberText numbers(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const kobri::forms::NumKeyFilter filter(numbers, 2);
    // The state is "-3,00" with the caret at 0 and nothing selected; the minus toggles the sign
    // away.
    const auto r = filter.filter(u'-', {QStringLiteral("-3,00"), 0, 0});
    EXPECT_EQ(r.state.text, QStringLiteral("3,00"));
    EXPECT_EQ(r.state.selStart, 0);
    EXPECT_EQ(r.state.selLength, 0);
    EXPECT_TRUE(r.key.isNull());
}
