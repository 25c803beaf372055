// The text of the pages: runs of words must lay out and look exactly as a label per word did,
// and captions that keep their measurements must measure afresh whatever changes them. Each
// case compares with plain Qt labels on the same machine, so it holds whatever the fonts.
#include "app/fields/caption.h"
#include "app/pages/flowlayout.h"
#include "app/pages/wordrun.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// The no-break space keeps the last entry together: it reads as two words but is laid out as one,
// so this list gives four places.
const QStringList Before = {u"Poszkodowany"_s, u"przenosił"_s, u"skrzynię"_s, u"z\u00a0częściami"_s};
// Letters such as j and f reach past the box of their word: the label cut them there.
const QStringList After = {u"po"_s, u"mokrej"_s, u"posadzce"_s, u"(jej"_s, u"\"fff\")."_s};

// A line of a page: words, an edit in their gap, more words; as runs or as a label per word.
struct Line {
    // The members are initialised in this order, and the layout needs the widget to exist. The
    // widget owns the layout, and it becomes the parent of the edit and the texts once they are
    // added, so the plain pointers are not deleted here.
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    FlowLayout* layout = new FlowLayout(widget.get());
    QLineEdit* edit = new QLineEdit;
    QList<QWidget*> texts; // the runs, or the labels
};

// Adds the words in one of the two forms, with the same font: as a run they are a single widget
// and a single entry in texts, as labels there is one of each per word.
void addText(Line& line, const QStringList& words, bool asRun, bool bold)
{
    QFont font = line.widget->font();
    font.setBold(bold);
    if (asRun) {
        auto* run = new WordRun(words);
        run->setFont(font);
        line.layout->addWords(run);
        line.texts << run;
        return;
    }
    for (const QString& word : words) {
        auto* label = new QLabel(word);
        // A label otherwise guesses from the content whether it is rich text. Plain text keeps the
        // comparison to the words alone.
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        line.layout->addWidget(label, {});
        line.texts << label;
    }
}

// Both forms go through the same steps, so a difference between two lines made with equal
// arguments comes from the runs or the labels alone.
std::unique_ptr<Line> makeLine(bool asRuns, bool bold, bool enabled, int width)
{
    auto line = std::make_unique<Line>();
    addText(*line, Before, asRuns, bold);
    line->edit->setFixedWidth(120);
    line->edit->setFocusPolicy(Qt::NoFocus); // the window shown last would show its edit focused
    line->layout->addWidget(line->edit, {});
    addText(*line, After, asRuns, bold);
    // Only the words are disabled. The edit between them stays enabled in both forms.
    for (QWidget* text : std::as_const(line->texts))
        text->setEnabled(enabled);
    // The height is asked of the layout for this very width, so every row of wrapped words fits
    // into the window.
    line->widget->resize(width, line->layout->heightForWidth(width));
    // Showing the window makes the layout place its items. Before that, the geometries and the
    // picture compared later would not be settled.
    line->widget->show();
    (void)QTest::qWaitForWindowExposed(line->widget.get());
    return line;
}

// Where each word stands, in the line's coordinates.
QList<QRect> wordPlaces(const Line& line)
{
    // Gives one rectangle per word in either form, here 4 + 5 = 9, so the lists from runs and from
    // labels can be compared entry by entry.
    QList<QRect> places;
    for (QWidget* text : line.texts) {
        if (auto* run = dynamic_cast<WordRun*>(text)) {
            for (qsizetype i = 0; i < run->wordCount(); ++i)
                places << run->wordGeometry(i);
        } else {
            places << text->geometry();
        }
    }
    return places;
}

} // namespace

class TestPageText : public QObject {
    Q_OBJECT
private slots:
    void wordsRunAsLabels_data();
    void wordsRunAsLabels();
    void captionMeasuresAfresh_data();
    void captionMeasuresAfresh();
    void captionMeasuresAsALabel_data();
    void captionMeasuresAsALabel();
};

void TestPageText::wordsRunAsLabels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("one row") << 900 << false << true;
    QTest::newRow("wrapping") << 260 << false << true;
    QTest::newRow("wrapping, bold") << 260 << true << true;
    QTest::newRow("with a disabled field") << 260 << false << false;
    // At 60 the line is narrower than its edit as well, which is fixed at 120.
    QTest::newRow("narrower than a word") << 60 << false << true;
}

void TestPageText::wordsRunAsLabels()
{
    QFETCH(int, width);
    QFETCH(bool, bold);
    QFETCH(bool, enabled);
    // Both lines stay alive to the end of the test, since their layouts, edits and pictures are
    // compared while the windows exist.
    const auto labels = makeLine(false, bold, enabled, width);
    const auto runs = makeLine(true, bold, enabled, width);
    QCOMPARE(runs->layout->heightForWidth(width), labels->layout->heightForWidth(width));
    QCOMPARE(runs->layout->sizeHint(), labels->layout->sizeHint());
    QCOMPARE(runs->layout->minimumSize(), labels->layout->minimumSize());
    QCOMPARE(wordPlaces(*runs), wordPlaces(*labels));
    QCOMPARE(runs->edit->geometry(), labels->edit->geometry());
    // Equal places do not prove equal drawing. The pictures are compared pixel by pixel, which
    // also covers letters cut at the edge of their word and the look of disabled text.
    QCOMPARE(runs->widget->grab().toImage(), labels->widget->grab().toImage());
    // Clicks on a word reach the line, as they did through a label.
    const QPoint onWord = wordPlaces(*runs).first().center();
    // childAt() passes over widgets that are transparent to the mouse, so null here means that the
    // line itself gets the click.
    QCOMPARE(runs->widget->childAt(onWord), nullptr);
}

void TestPageText::captionMeasuresAfresh_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("text") << 0;
    QTest::newRow("font") << 1;
    QTest::newRow("word wrap") << 2;
    QTest::newRow("margins") << 3;
}

void TestPageText::captionMeasuresAfresh()
{
    QFETCH(int, change);
    Caption caption(u"Miejsce wypadku"_s);
    QLabel label(u"Miejsce wypadku"_s);
    label.setTextFormat(Qt::PlainText);
    // The cast gives both entries the type QLabel*, which the braced list needs to have one
    // element type.
    for (QLabel* l : {static_cast<QLabel*>(&caption), &label})
        l->setWordWrap(true);
    const int widths[] = {40, 90, 400};
    // This first pass makes the caption measure each width before the change. Without it there
    // would be no older heights that could wrongly be given again afterwards.
    for (int w : widths)
        QCOMPARE(caption.heightForWidth(w), label.heightForWidth(w)); // measured, kept

    // The changes are made through QLabel&, whose setters are not virtual. The caption therefore
    // has to notice them by other means than setters of its own with the same names.
    const auto apply = [&](QLabel& l) {
        switch (change) {
        case 0:
            l.setText(u"Miejsce wypadku, jego adres, opis drogi dojazdu i stanowiska pracy"_s);
            break;
        case 1: {
            QFont font = l.font();
            font.setPointSizeF(font.pointSizeF() * 2);
            l.setFont(font);
            break;
        }
        case 2:
            l.setWordWrap(false);
            break;
        case 3:
            // The margins are 4 above and 7 below, so the height grows by 11 while the width left
            // for the text stays the same.
            l.setContentsMargins(0, 4, 0, 7);
            break;
        }
    };
    apply(caption);
    apply(label);
    for (int w : widths)
        QCOMPARE(caption.heightForWidth(w), label.heightForWidth(w));
    QCOMPARE(caption.sizeHint(), label.sizeHint());
    QCOMPARE(caption.minimumSizeHint(), label.minimumSizeHint());
    // The width is that of the whole text on one line, without margins or wrapping, taken from the
    // current text and font.
    QCOMPARE(caption.textWidth(), label.fontMetrics().horizontalAdvance(label.text()));
}

void TestPageText::captionMeasuresAsALabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("setting");
    const QString paragraph =
        u"Stwierdzono, że wyłączną przyczyną wypadku było udowodnione naruszenie przez poszkodowanego "
        "przepisów dotyczących ochrony życia i zdrowia, spowodowane przez niego umyślnie lub wskutek "
        "rażącego niedbalstwa (wskazać dowody)"_s;
    const QString texts[] = {u"tak"_s,
                             u"2009"_s,
                             u"Miejsce wypadku"_s,
                             u"wg PKD"_s,
                             u"X1. Miejscowość (gmina), na terenie której znajduje się jednostka"_s,
                             u"brak nadzoru/kontroli - zły stan czynnika materialnego"_s,
                             u"pół\u00a0etatu, lżej"_s,
                             paragraph,
                             u"dwie\nlinie"_s,
                             QString()};
    // The position in this list is the number that the test switches on, so the order here and the
    // cases there must change together.
    const char* settings[] = {"plain",  "no wrap",       "bold",          "margins",
                              "margin", "minimum width", "maximum width", "right, bottom"};
    for (const QString& text : texts) {
        // Ten texts with eight settings give 80 rows. A row's name holds the first 24 characters
        // of its text, with a line break shown as a space.
        for (int s = 0; s < int(std::size(settings)); ++s)
            QTest::addRow("%s: %s", qPrintable(text.left(24).replace(u'\n', u' ')), settings[s]) << text << s;
    }
}

// Whatever its text and settings, a caption gives the sizes a plain label gives, for every width.
void TestPageText::captionMeasuresAsALabel()
{
    QFETCH(QString, text);
    QFETCH(int, setting);
    Caption caption(text);
    QLabel label(text);
    label.setTextFormat(Qt::PlainText);
    for (QLabel* l : {static_cast<QLabel*>(&caption), &label}) {
        // Setting 1 turns wrapping off here, and 0 changes nothing, so neither has a case in the
        // switch.
        l->setWordWrap(setting != 1);
        switch (setting) {
        case 2: {
            QFont font = l->font();
            font.setBold(true);
            l->setFont(font);
            break;
        }
        case 3:
            l->setContentsMargins(2, 4, 5, 7);
            break;
        case 4:
            // This is the label's own margin, equal on all sides and kept apart from the contents
            // margins of case 3.
            l->setMargin(3);
            break;
        case 5:
            l->setMinimumWidth(120);
            break;
        case 6:
            l->setMaximumWidth(200);
            break;
        case 7:
            l->setAlignment(Qt::AlignRight | Qt::AlignBottom);
            break;
        }
    }
    // The range runs from widths too small for a letter to the largest size Qt allows a widget.
    const int widths[] = {0, 1, 17, 60, 137, 240, 301, 600, 1200, QWIDGETSIZE_MAX};
    for (int w : widths)
        QCOMPARE(caption.heightForWidth(w), label.heightForWidth(w));
    // The hints are asked for between the two passes, so measuring them must not spoil the heights
    // kept from the first pass.
    QCOMPARE(caption.minimumSizeHint(), label.minimumSizeHint());
    QCOMPARE(caption.sizeHint(), label.sizeHint());
    for (int w : widths) // once more, from what was kept
        QCOMPARE(caption.heightForWidth(w), label.heightForWidth(w));
}

TEREVIN_GUI_TEST_MAIN(TestPageText)
#include "tst_pagetext.moc"
