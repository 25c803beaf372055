// The keyboard's place is always seen: a ring of at least 2 pixels round the focused field, of
// every kind, standing out from the window by 3:1, in the light palette and in a dark one; and
// the mark of a finding stands out in the dark palette too.
#include "app/fields/contrast.h"
#include "app/fields/fieldwidgets.h"
#include "app/fields/focusframe.h"
#include "app/findingmarker.h"
#include "app/pages/formpages.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// A dark palette as desktops give one.
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x52, 0x7a)); // too dark to stand out alone
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return p;
}

} // namespace

class TestFocusFrame : public QObject {
    Q_OBJECT
private slots:
    void ringStandsOutOnEveryFieldKind_data();
    void ringStandsOutOnEveryFieldKind();
    void ringFollowsTheFieldAsThePageScrolls();
    void findingMarkStandsOutInADarkPalette();
};

void TestFocusFrame::ringStandsOutOnEveryFieldKind_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("field");
    for (bool dark : {false, true}) {
        const char* palette = dark ? "dark" : "light";
        for (const char16_t* field : {u"object211", u"object232", u"object206", u"object223", u"object480",
                                      u"Object044", u"object045", u"o007"}) {
            const QString name = QString::fromUtf16(field);
            QTest::newRow(qPrintable(u"%1 %2"_s.arg(QString::fromLatin1(palette), name))) << dark << name;
        }
    }
}

void TestFocusFrame::ringStandsOutOnEveryFieldKind()
{
    QFETCH(bool, dark);
    QFETCH(QString, field);
    const QPalette light = QApplication::palette();
    if (dark)
        QApplication::setPalette(darkPalette());
    {
        test::GuiFixture gui;
        MainWindow& w = gui.start();
        gui.silenceMessages();
        gui.setWorksheetVisible(Tab::Circumstances, true);
        const Tab tab = gui.document().info(gui.document().indexOf(field)).tab;
        gui.setActiveTab(tab);
        FieldView* view = gui.pages().view(field);
        QWidget* target = view->focusTarget();
        // A worksheet field on a group's second page: that page in front.
        for (QTabWidget* group : gui.pages().groups()) {
            for (int page = 0; page < group->count(); ++page) {
                if (group->widget(page)->isAncestorOf(target))
                    group->setCurrentIndex(page);
            }
        }
        QApplication::processEvents();
        gui.pages().scrollBox(tab)->ensureWidgetVisible(target, 40, 40);
        target->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();

        auto* frame = w.findChild<FocusFrame*>();
        QVERIFY(frame && frame->isVisible());
        QWidget* framed = frame->framed();
        QVERIFY(framed == view->widget() || framed->isAncestorOf(target) || framed == target);
        const QImage shot = w.grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QRect around(framed->mapTo(&w, QPoint(0, 0)), framed->size());
        const QColor window = gui.pages().scrollBox(tab)->widget()->palette().color(QPalette::Window);
        // Along each side, the two pixels a pixel out from the field are the ring, and they stand
        // out from the window they lie on.
        const auto pixel = [&](int x, int y) { return shot.pixelColor(QPointF(x * ratio, y * ratio).toPoint()); };
        const int midX = around.center().x();
        const int midY = around.center().y();
        const int out = FocusFrame::Gap;
        const QList<QPoint> ring{{midX, around.top() - out - 1},    {midX, around.top() - out - 2},
                                 {midX, around.bottom() + out + 1}, {midX, around.bottom() + out + 2},
                                 {around.left() - out - 1, midY},   {around.left() - out - 2, midY},
                                 {around.right() + out + 1, midY},  {around.right() + out + 2, midY}};
        QWidget* viewport = gui.pages().scrollBox(tab)->viewport();
        const QRect shown(viewport->mapTo(&w, QPoint(0, 0)), viewport->size());
        int seenSides = 0;
        for (const QPoint& at : ring) {
            if (!shown.contains(at))
                continue; // cut off with the field where the page ends
            ++seenSides;
            const QColor seen = pixel(at.x(), at.y());
            QVERIFY2(contrastRatio(seen, window) >= 3.0, qPrintable(u"%1 at %2,%3 against %4: %5"_s.arg(seen.name())
                                                                        .arg(at.x())
                                                                        .arg(at.y())
                                                                        .arg(window.name())
                                                                        .arg(contrastRatio(seen, window))));
        }
        QVERIFY(seenSides >= 6);
        if (const QString dir = qEnvironmentVariable("TEREVIN_SCREENSHOTS"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            shot.save(u"%1/focus-%2-%3.png"_s.arg(dir, dark ? u"dark"_s : u"light"_s, field));
        }
    }
    QApplication::setPalette(light);
}

// The ring stays round the field when the page scrolls and when the field grows.
void TestFocusFrame::ringFollowsTheFieldAsThePageScrolls()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.silenceMessages();
    gui.setActiveTab(Tab::Card);
    QWidget* memo = gui.pages().view(u"object243")->widget();
    QScrollArea* scroll = gui.pages().scrollBox(Tab::Card);
    scroll->ensureWidgetVisible(memo, 0, 200);
    memo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    auto* frame = w.findChild<FocusFrame*>();
    const auto surrounds = [&] {
        const int out = FocusFrame::Gap + FocusFrame::RingWidth;
        const QRect field(memo->mapTo(frame->parentWidget(), QPoint(0, 0)), memo->size());
        return frame->geometry() == field.adjusted(-out, -out, out, out);
    };
    QVERIFY(surrounds());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() - 30);
    QApplication::processEvents();
    QVERIFY(surrounds());
    QTest::keyClick(memo, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier); // "Rozwiń"
    QApplication::processEvents();
    QCOMPARE(memo->height(), 400);
    QVERIFY(surrounds());
}

void TestFocusFrame::findingMarkStandsOutInADarkPalette()
{
    const QPalette light = QApplication::palette();
    QApplication::setPalette(darkPalette());
    {
        test::GuiFixture gui;
        gui.start();
        gui.silenceMessages();
        gui.document().setText(gui.document().indexOf(u"object222"), u"12345678901"_s);
        QTest::qWait(10); // the markers follow values the program wrote once they are all written
        QWidget* pesel = gui.pages().view(u"object222")->widget();
        auto* marker = pesel->findChild<FindingMarker*>();
        QVERIFY(marker && marker->isVisible());
        const QPalette& palette = pesel->palette();
        for (const QColor& under : {palette.color(QPalette::Base), palette.color(QPalette::Window)})
            QVERIFY2(contrastRatio(marker->colour(), under) >= 3.0, qPrintable(marker->colour().name()));
        // As drawn: the corner mark in the field's top right-hand corner.
        const QImage shot = pesel->grab().toImage();
        const QColor corner = shot.pixelColor(
            QPointF((pesel->width() - 3) * shot.devicePixelRatio(), 2 * shot.devicePixelRatio()).toPoint());
        QVERIFY2(contrastRatio(corner, palette.color(QPalette::Base)) >= 3.0, qPrintable(corner.name()));
    }
    QApplication::setPalette(light);
    // In the light palette the mark keeps its red.
    QCOMPARE(colourStandingOut(QColor(0xc6, 0x28, 0x28), {Qt::white, QColor(0xef, 0xef, 0xef)}),
             QColor(0xc6, 0x28, 0x28));
}

TEREVIN_GUI_TEST_MAIN(TestFocusFrame)
#include "tst_focusframe.moc"
