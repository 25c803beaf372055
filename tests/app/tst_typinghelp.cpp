// Help while typing, as the user meets it with the keyboard and the mouse: the markers of the
// soft checks, the list of findings behind "Sprawdź", and the search in a code list of the hint
// panel. With TEREVIN_SCREENSHOTS set, pictures of the three are written there.
#include "aids/fieldchecks.h"
#include "app/fields/fieldwidgets.h"
#include "app/findingsdialog.h"
#include "app/hintpanel.h"
#include "app/pages/formpages.h"
#include "commands/filecommands.h"
#include "document/documentfile.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace terevin;
using test::focusTarget;

namespace {

QWidget* markerOf(QWidget* field)
{
    return field->findChild<QWidget*>(u"findingMarker"_s, Qt::FindDirectChildrenOnly);
}

bool marked(QWidget* field)
{
    QWidget* marker = markerOf(field);
    return marker && !marker->isHidden() && marker->geometry() == field->rect();
}

// Where every widget of a page stands, the markers left out.
QList<QRect> layoutOf(QWidget* page)
{
    QList<QRect> out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->objectName() != u"findingMarker"_s)
            out << QRect(w->mapTo(page, QPoint(0, 0)), w->size());
    }
    return out;
}

QStringList rowsOf(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

QStringList rowsOf(const QListView* view)
{
    QStringList rows;
    for (int i = 0; i < view->model()->rowCount(); ++i)
        rows << view->model()->index(i, 0).data().toString();
    return rows;
}

// A double click as the window system delivers it: a click, then the second press as a double click.
void doubleClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

void saveShot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TEREVIN_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QApplication::processEvents();
    widget->grab().save(dir + u'/' + name + u".png"_s);
}

} // namespace

class TestTypingHelp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void markerFollowsLeavingTheField_data();
    void markerFollowsLeavingTheField();
    void findingFollowsTheFieldItDependsOn();
    void openingAndNewCheckTheDocument();
    void checkListsFindingsAndGoesToEach();
    void captionsTellTheFieldsApart();
    void lateProtocolAsksForItem12();
    void termsOfTheOpenDocument();
    void searchFindsByWordsWithoutDiacritics();
    void headingsUpDownAndDoubleClick();
    void openingHeadingStandsBoldAboveItsGroup();
    void ctrlFAfterTabShowsTheCombosOwnList();
    void sharedListGoesToTheRowClickedLast();
    void cardCodeAsTheComboHoldsIt();
    void disabledComboTakesNoCode();
    void windowGoesWithTheFocusInAField();

private:
    QWidget* field(const QString& name) const { return m_gui->field(name); }
    Document& doc() { return m_gui->document(); }
    MainWindow& window() { return m_gui->window(); }
    QLineEdit* searchLine() const { return m_gui->find<QLineEdit>(u"hintSearch"_s); }
    QListView* matches() const { return m_gui->find<QListView>(u"hintMatches"_s); }
    // A click on the field, as the user makes it, its tab in front and the field in view.
    void click(const QString& name);
    // Clicks into the field, replaces what it holds by typing, and leaves it with Tab.
    void typeAndLeave(const QString& name, const QString& text);
    QWidget* focused() const { return QApplication::focusWidget(); }

    std::unique_ptr<test::GuiFixture> m_gui;
};

void TestTypingHelp::init()
{
    m_gui = std::make_unique<test::GuiFixture>();
    m_gui->start();
    m_gui->silenceMessages();
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
}

void TestTypingHelp::cleanup()
{
    m_gui.reset();
}

void TestTypingHelp::click(const QString& name)
{
    const Tab tab = doc().info(doc().indexOf(name)).tab;
    m_gui->setActiveTab(tab);
    QWidget* target = focusTarget(field(name));
    m_gui->pages().scrollBox(tab)->ensureWidgetVisible(target);
    QApplication::processEvents();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_COMPARE(focused(), target);
}

void TestTypingHelp::typeAndLeave(const QString& name, const QString& text)
{
    click(name);
    QWidget* target = focusTarget(field(name));
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, text);
    QTest::keyClick(target, Qt::Key_Tab);
    QVERIFY(focused() != target);
}

void TestTypingHelp::markerFollowsLeavingTheField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("finding");
    QTest::addColumn<QString>("right");
    QTest::newRow("PESEL, an edit") << u"object205"_s << u"44051401358"_s
                                    << u"cyfra kontrolna nie zgadza się (powinna być 9)"_s << u"44051401359"_s;
    QTest::newRow("a date edit") << u"object016"_s << u"31022020"_s << u"taka data nie istnieje"_s << u"29022020"_s;
    QTest::newRow("the whole hour") << u"object017"_s << u"24"_s << u"godzina poza zakresem 0–23"_s << u"0"_s;
}

// Typing is never judged half-way; leaving shows the marker, the tooltip and the property, and
// nothing on the page moves; the value stays as typed; leaving it corrected removes all three.
void TestTypingHelp::markerFollowsLeavingTheField()
{
    QFETCH(QString, name);
    QFETCH(QString, wrong);
    QFETCH(QString, finding);
    QFETCH(QString, right);
    QWidget* widget = field(name);
    QCOMPARE(widget->property("finding").toString(), QString());
    const Tab tab = doc().info(doc().indexOf(name)).tab;
    QWidget* page = m_gui->pages().scrollBox(tab)->widget();
    click(name);
    const QList<QRect> before = layoutOf(page);
    QTest::keyClicks(focusTarget(widget), wrong.first(wrong.size() - 1));
    QApplication::processEvents();
    QVERIFY(!marked(widget));
    QTest::keyClicks(focusTarget(widget), wrong.last(1));
    QTest::keyClick(focusTarget(widget), Qt::Key_Tab);

    QCOMPARE(widget->property("finding").toString(), finding);
    QCOMPARE(widget->toolTip(), finding);
    QVERIFY(marked(widget));
    QCOMPARE(layoutOf(page), before);
    QString typed = doc().text(doc().indexOf(name));
    QVERIFY2(typed.remove(u'.') == wrong, qPrintable(typed));

    typeAndLeave(name, right);
    QCOMPARE(widget->property("finding").toString(), QString());
    QCOMPARE(widget->toolTip(), QString());
    QVERIFY(!marked(widget));
    QCOMPARE(layoutOf(page), before);

    if (name == u"object205"_s) {
        typeAndLeave(name, wrong);
        saveShot(page->parentWidget(), u"finding-marker"_s);
        QHelpEvent hover(QEvent::ToolTip, QPoint(8, 8), widget->mapToGlobal(QPoint(8, 8)));
        QApplication::sendEvent(widget, &hover);
        for (QWidget* tip : QApplication::topLevelWidgets()) {
            if (tip->inherits("QTipLabel") && tip->isVisible())
                saveShot(tip, u"finding-tooltip"_s);
        }
    }
}

// The injured person's PESEL is judged again when Z-KW 01 is left, though it was not touched.
void TestTypingHelp::findingFollowsTheFieldItDependsOn()
{
    typeAndLeave(u"object222"_s, u"44051401359"_s); // a man
    QCOMPARE(field(u"object222"_s)->property("finding").toString(), QString());
    typeAndLeave(u"object001"_s, u"2"_s);
    QCOMPARE(field(u"object222"_s)->property("finding").toString(), u"płeć nie zgadza się z polem 01"_s);
    QVERIFY(marked(field(u"object222"_s)));
    typeAndLeave(u"object001"_s, u"1"_s);
    QVERIFY(!marked(field(u"object222"_s)));
}

void TestTypingHelp::openingAndNewCheckTheDocument()
{
    Document stored;
    stored.setText(u"object413", u"123456789"_s);
    stored.setText(u"object427", u"7.30"_s);
    const QString path = m_gui->environment.path(u"findings.qbt"_s);
    QVERIFY(DocumentFile::save(path, stored).ok());

    QVERIFY(m_gui->fileCommands().open(path));
    QTRY_VERIFY(marked(field(u"object413"_s)));
    QCOMPARE(field(u"object413"_s)->property("finding").toString(),
             u"cyfra kontrolna nie zgadza się (powinna być 5)"_s);
    QCOMPARE(field(u"object427"_s)->property("finding").toString(),
             u"nieprawidłowy zapis godziny (powinno być gg:mm)"_s);
    QCOMPARE(doc().text(u"object413"), u"123456789"_s);

    m_gui->fileCommands().newDocument();
    QTRY_VERIFY(!marked(field(u"object413"_s)));
    QCOMPARE(field(u"object427"_s)->property("finding").toString(), QString());
}

// "Sprawdź" lists the findings of two tabs; a click on a row brings its field into view with the
// focus in it; the list follows a correction made while it is open.
void TestTypingHelp::checkListsFindingsAndGoesToEach()
{
    typeAndLeave(u"object213"_s, u"123456789"_s);
    typeAndLeave(u"object017"_s, u"24"_s);
    m_gui->setActiveTab(Tab::Protocol);

    auto* check = m_gui->find<QToolButton>(u"ToolButtonCheck"_s);
    QVERIFY(check);
    QCOMPARE(check->text(), u"Sprawdź"_s);
    QTest::mouseClick(check, Qt::LeftButton);
    FindingsDialog& dialog = m_gui->findingsDialog();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(!dialog.isModal());
    auto* list = dialog.findChild<QListWidget*>(u"findingsList"_s);
    QVERIFY(list);
    QCOMPARE(rowsOf(list),
             QStringList({u"Karta wypadku, I.2. NIP: nieprawidłowa długość (jest 9 cyfr, powinno być 10)"_s,
                          u"Statystyczna karta wypadku, 17. Godzina wypadku (0-23): godzina poza zakresem 0–23"_s}));
    saveShot(&dialog, u"findings-list"_s);

    const struct {
        int row;
        Tab tab;
        QString name;
    } jumps[] = {{1, Tab::Statistical, u"object017"_s}, {0, Tab::Card, u"object213"_s}};
    for (const auto& jump : jumps) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(jump.row)).center());
        QCOMPARE(m_gui->activeTab(), jump.tab);
        QWidget* target = field(jump.name);
        QScrollArea* scroll = m_gui->pages().scrollBox(jump.tab);
        const QRect shown(target->mapTo(scroll->viewport(), QPoint(0, 0)), target->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(jump.name));
        QTRY_COMPARE(focused(), target);
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

    // The window takes the keyboard while the list is open.
    QTest::keyClick(field(u"object213"_s), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field(u"object213"_s), u"123-456-32-18"_s);
    QTest::keyClick(field(u"object213"_s), Qt::Key_Tab);
    QCOMPARE(rowsOf(list).size(), 1);
    QVERIFY(rowsOf(list).first().startsWith(u"Statystyczna karta wypadku, 17."_s));
}

// Each field that can carry a finding has a caption of its own: the card's two PESELs differ by
// their section, a sentence's long fragment keeps its last words.
void TestTypingHelp::captionsTellTheFieldsApart()
{
    QStringList captions;
    for (int field : aids::checkedFields(doc()))
        captions << FindingsDialog::caption(doc(), field);
    QCOMPARE(QSet<QString>(captions.begin(), captions.end()).size(), captions.size());
    QCOMPARE(FindingsDialog::caption(doc(), doc().indexOf(u"object205")), u"Karta wypadku, I.2. PESEL"_s);
    QCOMPARE(FindingsDialog::caption(doc(), doc().indexOf(u"object222")), u"Karta wypadku, II.2. PESEL"_s);
    QCOMPARE(FindingsDialog::caption(doc(), doc().indexOf(u"object426")),
             u"Protokół wypadku, 2. …wypadku przy pracy, jakiemu w dniu"_s);
    QCOMPARE(FindingsDialog::caption(doc(), doc().indexOf(u"object016")),
             u"Statystyczna karta wypadku, 16. Data wypadku"_s);
}

// A protocol drawn up 19 days after the report, item 12 empty: leaving the date marks item 12
// and "Sprawdź" lists it; typing the reasons into item 12 and leaving it takes the finding away.
void TestTypingHelp::lateProtocolAsksForItem12()
{
    const QString late = u"protokół sporządzono 19 dni po zgłoszeniu (termin 14 dni): podaj przeszkody lub trudności"_s;
    typeAndLeave(u"object431"_s, u"01032025"_s);
    QWidget* item12 = field(u"object512"_s);
    QVERIFY(!marked(item12));
    typeAndLeave(u"object511"_s, u"20032025"_s);
    QCOMPARE(doc().text(u"object511"), u"20.03.2025"_s);
    QCOMPARE(item12->property("finding").toString(), late);
    QCOMPARE(item12->toolTip(), late);
    QVERIFY(marked(item12));
    m_gui->pages().scrollBox(Tab::Protocol)->ensureWidgetVisible(item12);
    saveShot(m_gui->pages().scrollBox(Tab::Protocol), u"finding-late-protocol"_s);

    QTest::mouseClick(m_gui->find<QToolButton>(u"ToolButtonCheck"_s), Qt::LeftButton);
    FindingsDialog& dialog = m_gui->findingsDialog();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(rowsOf(dialog.list()),
             QStringList{FindingsDialog::caption(doc(), doc().indexOf(u"object512")) + u": "_s + late});
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));

    click(u"object512"_s);
    QTest::keyClicks(focusTarget(item12), u"Oczekiwanie na opinie lekarza."_s);
    QApplication::processEvents();
    QVERIFY(marked(item12)); // judged when the user leaves the field, not while typing
    QTest::keyClick(focusTarget(item12), Qt::Key_Tab);
    QCOMPARE(doc().text(u"object512"), u"Oczekiwanie na opinie lekarza."_s);
    QCOMPARE(item12->property("finding").toString(), QString());
    QVERIFY(!marked(item12));
    QCOMPARE(rowsOf(dialog.list()), QStringList());
}

// "Terminy" above the findings: with every date empty each row names the date to fill; a report
// three days ago gives a protocol due in eleven days; one twenty days ago a term missed. The
// tooltip gives the provision, a click goes to the date.
void TestTypingHelp::termsOfTheOpenDocument()
{
    QTest::mouseClick(m_gui->find<QToolButton>(u"ToolButtonCheck"_s), Qt::LeftButton);
    FindingsDialog& dialog = m_gui->findingsDialog();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* terms = dialog.findChild<QListWidget*>(u"deadlinesList"_s);
    QVERIFY(terms);
    QVERIFY(terms->isVisible());
    QVERIFY(terms->mapTo(&dialog, QPoint(0, 0)).y() < dialog.list()->mapTo(&dialog, QPoint(0, 0)).y());
    const QString fillApproval = u"wypełnij pole „data zatwierdzenia protokołu”"_s;
    QCOMPARE(rowsOf(terms),
             (QStringList{u"Sporządzenie protokołu powypadkowego: wypełnij pole „data zgłoszenia wypadku”"_s,
                          u"Zatwierdzenie protokołu: wypełnij pole „data sporządzenia protokołu”"_s,
                          u"Statystyczna karta wypadku, część I: "_s + fillApproval,
                          u"Statystyczna karta wypadku, część II: "_s + fillApproval,
                          u"Przechowywanie protokołu z dokumentacją powypadkową: "_s + fillApproval}));
    QVERIFY(terms->item(0)->toolTip().startsWith(u"§ 9 ust. 1 rozporządzenia Rady Ministrów"_s));
    saveShot(&dialog, u"findings-terms"_s);

    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    const QDate today = QDate::currentDate();
    const auto typed = [](QDate date) { return date.toString(u"ddMMyyyy"_s); };
    const auto shown = [](QDate date) { return date.toString(u"dd.MM.yyyy"_s); };
    typeAndLeave(u"object431"_s, typed(today.addDays(-3)));
    QTRY_COMPARE(terms->item(0)->text(),
                 u"Sporządzenie protokołu powypadkowego: do %1 (za 11 dni)"_s.arg(shown(today.addDays(11))));
    typeAndLeave(u"object431"_s, typed(today.addDays(-20)));
    QTRY_COMPARE(terms->item(0)->text(),
                 u"Sporządzenie protokołu powypadkowego: minął %1"_s.arg(shown(today.addDays(-6))));

    // The row of a term to come or missed goes to the date that records its doing.
    QTest::mouseClick(terms->viewport(), Qt::LeftButton, {}, terms->visualItemRect(terms->item(0)).center());
    QCOMPARE(m_gui->activeTab(), Tab::Protocol);
    QTRY_COMPARE(focused(), focusTarget(field(u"object511"_s)));
}

// "zlam kosc", typed without diacritics, finds "Złamania kości"; Enter chooses it and the wording
// fills in as when the code is typed and the combo left, once: the wording typed over later
// stays when the combo is left again.
void TestTypingHelp::searchFindsByWordsWithoutDiacritics()
{
    click(u"object211"_s);
    QVERIFY(searchLine()->isHidden());
    QVERIFY(m_gui->memo1()->isVisible());
    click(u"object008"_s);
    // The list takes the place of the memo: the whole hint, nothing chosen yet.
    QVERIFY(searchLine()->isVisible());
    QVERIFY(matches()->isVisible());
    QVERIFY(!m_gui->memo1()->isVisible());
    QCOMPARE(rowsOf(matches()), m_gui->session().hints().lines(8));
    QVERIFY(!matches()->currentIndex().isValid());
    saveShot(&window(), u"code-list-with-search"_s);

    QTest::mouseClick(searchLine(), Qt::LeftButton);
    QTest::keyClicks(searchLine(), u"zlam kosc"_s);
    QCOMPARE(rowsOf(matches()), QStringList{u"020 - Złamania kości"_s});
    QCOMPARE(matches()->currentIndex().row(), 0);
    saveShot(&window(), u"code-search"_s);

    QTest::keyClick(searchLine(), Qt::Key_Return);
    QCOMPARE(doc().text(u"object008"), u"020"_s);
    QCOMPARE(doc().text(u"object108"), u"Złamania kości"_s);
    QCOMPARE(focused(), field(u"object008"_s));
    QVERIFY(m_gui->session().isModified());

    typeAndLeave(u"object108"_s, u"opis wpisany po kodzie"_s);
    click(u"object008"_s);
    QTest::keyClick(field(u"object008"_s), Qt::Key_Tab);
    QCOMPARE(doc().text(u"object108"), u"opis wpisany po kodzie"_s);

    // A status report takes the panel: the search goes with the list.
    m_gui->session().markClean();
    m_gui->fileCommands().newDocument();
    QVERIFY(searchLine()->isHidden());
    QVERIFY(m_gui->memo1()->isVisible());
}

void TestTypingHelp::headingsUpDownAndDoubleClick()
{
    click(u"object018"_s);
    QTest::mouseClick(searchLine(), Qt::LeftButton);
    QTest::keyClicks(searchLine(), u"teren budowy"_s);
    saveShot(m_gui->hintPanel().parentWidget(), u"code-search-headings"_s);
    const QStringList rows = rowsOf(matches());
    QCOMPARE(rows.first(), u"Teren budowy, kamieniołom, kopalnia odkrywkowa"_s);
    QVERIFY(rows.at(1).startsWith(u"021 - "_s));
    QCOMPARE(matches()->currentIndex().row(), 1);
    QTest::keyClick(searchLine(), Qt::Key_Up); // the heading cannot be chosen
    QCOMPARE(matches()->currentIndex().row(), 1);
    QTest::keyClick(searchLine(), Qt::Key_Down);
    QTest::keyClick(searchLine(), Qt::Key_Down);
    QTest::keyClick(searchLine(), Qt::Key_Up);
    QCOMPARE(matches()->currentIndex().row(), 2);
    QTest::keyClick(searchLine(), Qt::Key_Return);
    QCOMPARE(doc().text(u"object018"), u"022"_s);
    QCOMPARE(doc().text(u"object118"), rows.at(2).mid(6));

    // A double click on a match, and on a code line of the whole list.
    click(u"object009"_s);
    QTest::mouseClick(searchLine(), Qt::LeftButton);
    QTest::keyClicks(searchLine(), u"dlon"_s);
    QApplication::processEvents(); // the list is laid out before the user can point at a line
    const int last = matches()->model()->rowCount() - 1;
    const QString chosen = matches()->model()->index(last, 0).data().toString();
    const QPoint at = matches()->visualRect(matches()->model()->index(last, 0)).center();
    doubleClick(matches()->viewport(), at);
    QCOMPARE(doc().text(u"object009"), chosen.section(u" - "_s, 0, 0));
    QCOMPARE(doc().text(u"object109"), chosen.section(u" - "_s, 1));

    click(u"object011"_s);
    QApplication::processEvents();
    const int line = static_cast<int>(m_gui->session().hints().lines(11).indexOf(u"2 - ciężkie uszkodzenie ciała"_s));
    QVERIFY(line > 0);
    doubleClick(matches()->viewport(), matches()->visualRect(matches()->model()->index(line, 0)).center());
    QCOMPARE(doc().text(u"object011"), u"2"_s);
    QCOMPARE(doc().text(u"object111"), u"ciężkie uszkodzenie ciała"_s);
}

// X3 opens its list with "SEKTOR PUBLICZNY": in the whole list it is bold like every other
// heading, and "skarbu" shows it above 111; the material agents' opening heading likewise.
void TestTypingHelp::openingHeadingStandsBoldAboveItsGroup()
{
    const auto bold = [this](int row) {
        return matches()->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold();
    };
    const auto rowOf = [this](const QString& text) { return static_cast<int>(rowsOf(matches()).indexOf(text)); };
    click(u"object045"_s); // the X1–X3 block
    QVERIFY(doc().isChecked(u"object045"));
    click(u"object053"_s);
    QVERIFY(matches()->isVisible());
    QVERIFY(bold(rowOf(u"SEKTOR PUBLICZNY"_s)));
    QVERIFY(bold(rowOf(u"SEKTOR PRYWATNY"_s)));
    QVERIFY(!bold(0)); // the explanation above the list
    QTest::mouseClick(searchLine(), Qt::LeftButton);
    QTest::keyClicks(searchLine(), u"skarbu"_s);
    const QStringList rows = rowsOf(matches());
    QCOMPARE(rows.mid(0, 2), (QStringList{u"SEKTOR PUBLICZNY"_s, u"111 - Własność Skarbu Państwa"_s}));
    QVERIFY(bold(0));
    QCOMPARE(matches()->currentIndex().row(), 1);
    saveShot(m_gui->hintPanel().parentWidget(), u"code-search-opening-heading"_s);

    click(u"object022"_s);
    QTest::mouseClick(searchLine(), Qt::LeftButton);
    QTest::keyClicks(searchLine(), u"brak informacji"_s);
    QCOMPARE(rowsOf(matches()),
             (QStringList{u"Czynnik materialny nie występuje lub brak informacji"_s, u"00.02 - Brak informacji"_s}));
    QVERIFY(bold(0));
}

// Reached with Tab, a code combo shows its own list as a click does; Ctrl+F puts the focus into
// the search; Escape clears it and goes back to the combo.
void TestTypingHelp::ctrlFAfterTabShowsTheCombosOwnList()
{
    click(u"object007"_s);
    QVERIFY(searchLine()->isHidden());
    QTest::keyClick(field(u"object007"_s), Qt::Key_Tab);
    QCOMPARE(focused(), field(u"object008"_s));
    QCOMPARE(m_gui->session().lastHint(), 8);
    QVERIFY(searchLine()->isVisible());

    QTest::keyClick(field(u"object008"_s), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(m_gui->session().lastHint(), 8);
    QVERIFY(searchLine()->isVisible());
    QCOMPARE(focused(), searchLine());
    QTest::keyClicks(searchLine(), u"OPARZENIA"_s);
    QVERIFY(rowsOf(matches()).first().startsWith(u"060 - Oparzenia"_s));

    // "Zawijaj wiersze" wraps the long lines of the list as those of the memo.
    auto* wrap = m_gui->find<QCheckBox>(u"CheckBox2"_s);
    const int lineHeight = matches()->fontMetrics().lineSpacing();
    QVERIFY(matches()->visualRect(matches()->model()->index(0, 0)).height() < 2 * lineHeight);
    QTest::mouseClick(wrap, Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_VERIFY(matches()->visualRect(matches()->model()->index(0, 0)).height() >= 2 * lineHeight);
    saveShot(m_gui->hintPanel().parentWidget(), u"code-search-wrapped"_s);
    QTest::mouseClick(wrap, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(searchLine(), Qt::LeftButton);

    QTest::keyClick(searchLine(), Qt::Key_Escape);
    QCOMPARE(searchLine()->text(), QString());
    QCOMPARE(rowsOf(matches()), m_gui->session().hints().lines(8));
    QCOMPARE(focused(), field(u"object008"_s));
    QCOMPARE(doc().text(u"object008"), QString());

    // Down without words walks the whole list from its first code.
    QTest::keyClick(field(u"object008"_s), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(searchLine(), Qt::Key_Down);
    QTest::keyClick(searchLine(), Qt::Key_Down);
    QTest::keyClick(searchLine(), Qt::Key_Return);
    QCOMPARE(doc().text(u"object008"), u"010"_s);
}

// The seven rows of item 27 share one list: the code goes into the row clicked last.
void TestTypingHelp::sharedListGoesToTheRowClickedLast()
{
    click(u"object030"_s);
    const QString row30 = doc().text(u"object030");
    click(u"object031"_s);
    QTest::keyClick(field(u"object031"_s), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(searchLine(), u"wady konstrukcyjne"_s);
    const QString first = matches()->currentIndex().data().toString();
    QVERIFY2(first.startsWith(u"001 - "_s), qPrintable(first));
    QTest::keyClick(searchLine(), Qt::Key_Enter);
    QCOMPARE(doc().text(u"object031"), u"001"_s);
    QCOMPARE(doc().text(u"object131"), first.mid(6));
    QCOMPARE(doc().text(u"object030"), row30);
    QCOMPARE(doc().text(u"object130"), QString());
}

// The insurance title of the card: the code keeps its leading blank, and leaving the combo also
// writes it into the sentence of III.4.
void TestTypingHelp::cardCodeAsTheComboHoldsIt()
{
    click(u"object225"_s);
    QTest::keyClick(field(u"object225"_s), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(searchLine(), u"sportu stypendium"_s);
    const QString first = matches()->currentIndex().data().toString();
    QTest::keyClick(searchLine(), Qt::Key_Return);
    QCOMPARE(doc().text(u"object225"), u" 1"_s);
    QCOMPARE(doc().text(u"object325"), first.mid(5));
    QCOMPARE(doc().text(u"object334"), u" 1"_s);
}

// A combo disabled after its list was shown takes no code: the user could not type it there.
void TestTypingHelp::disabledComboTakesNoCode()
{
    auto* unit = qobject_cast<CheckBoxField*>(field(u"object045"_s));
    m_gui->setActiveTab(Tab::Statistical);
    QTest::mouseClick(unit->checkBox(), Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(field(u"object053"_s)->isEnabled());
    click(u"object053"_s);
    // Back to the box without a click: the panel keeps the combo's list.
    unit->checkBox()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(unit->checkBox(), Qt::Key_Space);
    QVERIFY(!field(u"object053"_s)->isEnabled());
    QVERIFY(searchLine()->isVisible());
    QTest::mouseClick(searchLine(), Qt::LeftButton);
    QTest::keyClicks(searchLine(), u"skarbu"_s);
    QVERIFY(matches()->currentIndex().isValid());
    QTest::keyClick(searchLine(), Qt::Key_Return);
    QCOMPARE(doc().text(u"object053"), QString());
    QCOMPARE(doc().text(u"object153"), QString());
}

TEREVIN_GUI_TEST_MAIN(TestTypingHelp)
// The window deleted, still open, while a field holds the focus: the field loses it as it goes,
// and nothing checks the fields then, which would reach views already gone.
void TestTypingHelp::windowGoesWithTheFocusInAField()
{
    auto editor = std::make_unique<Editor>(m_gui->services);
    MainWindow* other = &editor->window();
    other->show();
    other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(other));
    auto* memo = other->findChild<QPlainTextEdit*>(u"object232"_s);
    other->findChild<QTabWidget*>(u"PageControl1"_s)->setCurrentIndex(int(Tab::Card));
    memo->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(focused(), memo);
    QTest::keyClicks(memo, u"Upadek"_s);
    editor.reset();
    QCOMPARE(focused(), nullptr);
}

#include "tst_typinghelp.moc"
