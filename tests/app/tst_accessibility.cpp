// What a screen reader finds in the window: the accessibility tree of the real window, walked
// as assistive technology walks it, holds every field of the five tabs under a name of its own.
#include "app/codesearchbox.h"
#include "app/fields/fieldwidgets.h"
#include "app/findingsdialog.h"
#include "app/hintpanel.h"
#include "app/pages/formpages.h"
#include "support/guifixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Every interface under the window's, by the object it stands for.
QHash<QObject*, QAccessibleInterface*> walk(QWidget* window)
{
    // An interface without a QObject of its own is stored under the null key, where the next such
    // one replaces it. It cannot be looked up afterwards, but its children are still visited. The
    // interfaces belong to Qt and hold only as long as their widgets.
    QHash<QObject*, QAccessibleInterface*> found;
    QList<QAccessibleInterface*> next{QAccessible::queryAccessibleInterface(window)};
    while (!next.isEmpty()) {
        // Taking from the end keeps the list short and needs no recursion; the order of the visit
        // does not matter, as the result is a hash.
        QAccessibleInterface* at = next.takeLast();
        // A child may be null or no longer valid; it is left out together with all below it.
        if (!at || !at->isValid())
            continue;
        found.insert(at->object(), at);
        for (int i = 0; i < at->childCount(); ++i)
            next << at->child(i);
    }
    return found;
}

// What a screen reader announces for a field: the widget with the focus, or the frame of a group.

} // namespace

// Each test row has a program window of its own, made in init() and dropped in cleanup(). The
// tests read names either from the tree that walk() gathers or straight from a widget's interface.
// Where the layout or visibility of a tab matters, show() has to come first.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyFieldHasANameOfItsOwn_data();
    void everyFieldHasANameOfItsOwn();
    void namesSayWhatTheFieldIs_data();
    void namesSayWhatTheFieldIs();
    void captionsLabelTheirFields();
    void findingIsPartOfTheDescription();
    void controlsAroundTheFieldsHaveNames();

private:
    Document& doc() { return m_gui->document(); }
    MainWindow& window() { return m_gui->window(); }
    void show(Tab tab);
    // Null outside init() and cleanup(); doc(), window() and show() use it without a check.
    std::unique_ptr<test::GuiFixture> m_gui;
};

void TestAccessibility::init()
{
    m_gui = std::make_unique<test::GuiFixture>();
    m_gui->openCopyAtStart(u"sample-full.qbt"_s); // filled in: a name taken from a value would show
    m_gui->start();
    m_gui->silenceMessages();
}

void TestAccessibility::cleanup()
{
    m_gui.reset();
}

// Both worksheets are made visible before the tab is chosen, so that every tab can be brought to
// the front. The events are then processed, so the page is laid out before its tree is read.
void TestAccessibility::show(Tab tab)
{
    m_gui->setWorksheetVisible(Tab::Circumstances, true);
    m_gui->setWorksheetVisible(Tab::Causes, true);
    m_gui->setActiveTab(tab);
    QApplication::processEvents();
}

void TestAccessibility::everyFieldHasANameOfItsOwn_data()
{
    QTest::addColumn<int>("tab");
    // One row for each tab, named by its caption, so a tab added to TabCount is tested without a
    // change here.
    for (int t = 0; t < TabCount; ++t)
        QTest::newRow(qPrintable(FormPages::caption(Tab(t)))) << t;
}

// Found in the tree, named, not by its value or its identifier, and by no other field of its tab.
void TestAccessibility::everyFieldHasANameOfItsOwn()
{
    QFETCH(int, tab);
    show(Tab(tab));
    // Walked after show(), because the hash holds only what the tree contained at that moment.
    const QHash<QObject*, QAccessibleInterface*> tree = walk(&window());
    // Made anew for each tab: two fields in different tabs may share a name, two in the same tab
    // may not.
    QHash<QString, QString> fieldOfName;
    int filled = 0;
    for (int field : doc().catalog().fieldsOf(Tab(tab))) {
        const QString id = doc().info(field).name;
        // The spoken widget is the one looked up, and a widget missing from the tree gives null,
        // which the next check reports with the field's identifier.
        QAccessibleInterface* at = tree.value(m_gui->pages().view(field)->spokenWidget());
        QVERIFY2(at, qPrintable(id + u" is not in the accessibility tree"_s));
        const QString name = at->text(QAccessible::Name);
        const QString value = at->text(QAccessible::Value);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(id));
        QVERIFY2(name.compare(id, Qt::CaseInsensitive) != 0, qPrintable(id));
        // An empty value is let through, as it cannot be the source of a name already known not to
        // be empty.
        QVERIFY2(value.isEmpty() || name != value, qPrintable(id + u": named by its value "_s + value));
        filled += value.trimmed().isEmpty() ? 0 : 1;
        QVERIFY2(!fieldOfName.contains(name),
                 qPrintable(id + u" and "_s + fieldOfName.value(name) + u" are both \""_s + name + u'"'));
        fieldOfName.insert(name, id);
        if (auto* group = qobject_cast<ChoiceGroupField*>(m_gui->pages().view(field)->widget())) {
            // itemButton() returns null past the last item, which ends the loop. Each button needs
            // a name too, as it is reached separately from its group.
            for (int item = 0; group->itemButton(item); ++item) {
                QAccessibleInterface* button = tree.value(group->itemButton(item));
                QVERIFY2(button && !button->text(QAccessible::Name).isEmpty(), qPrintable(id));
            }
        }
    }
    // The sample fills the fields, so a name taken from a value would show.
    if (Tab(tab) != Tab::Causes)
        QVERIFY(filled > 0);
}

void TestAccessibility::namesSayWhatTheFieldIs_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("an item's caption") << u"object440"_s << u"4. Ustalono następujące okoliczności wypadku"_s;
    // The caption "PESEL" alone would not do, so the number of the section and item goes before
    // it.
    QTest::newRow("the section tells two PESELs apart") << u"object222"_s << u"II.2. PESEL"_s;
    QTest::newRow("an address under its item") << u"object911"_s << u"II.4. Adres zamieszkania: kod pocztowy"_s;
    // The ellipsis marks the gap that the field fills; in the next row the sentence goes on after
    // it.
    QTest::newRow("a sentence up to the field") << u"object425"_s << u"2. dokonał w dniach od … do"_s;
    QTest::newRow("the words after the gap") << u"o017"_s << u"Poszkodowany: W dniu wypadku była to … godzina pracy."_s;
    QTest::newRow("a shared caption's part")
        << u"object323"_s << u"II.3. Data i miejsce urodzenia: miejsce urodzenia"_s;
    QTest::newRow("a code's description") << u"object101"_s << u"01. Płeć, Opis"_s;
    // A further row has no caption of its own: it takes the item's, then its row number, then the
    // heading of its column.
    QTest::newRow("a further row of an item") << u"object031"_s
                                              << u"27. Przyczyny wypadku (należy podać wszystkie przyczyny), wiersz 3, "
                                                 u"Kod lub liczba"_s;
    QTest::newRow("beside a group's item") << u"o002"_s
                                           << u"Otoczenie wypadku: W sąsiedztwie rusztowania pracowały następujące "
                                              u"urządzenia: inne"_s;
    QTest::newRow("a check box with its caption") << u"o091"_s << u"Przyczyna bezpośrednia wypadku: Brak przyczyn"_s;
}

void TestAccessibility::namesSayWhatTheFieldIs()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    FieldView* view = m_gui->pages().view(field);
    // Read straight from the widget without show(), so the name has to be right before its tab was
    // ever brought to the front.
    QCOMPARE(QAccessible::queryAccessibleInterface(view->spokenWidget())->text(QAccessible::Name), name);
}

// Once a page is laid out, each caption of its own lines is the label of its field.
void TestAccessibility::captionsLabelTheirFields()
{
    for (int t = 0; t < TabCount; ++t) {
        show(Tab(t));
        for (int field : doc().catalog().fieldsOf(Tab(t))) {
            const catalog::Row& row = *doc().info(field).row;
            // Only captions placed as a paragraph, above or below are looked at; fields with any
            // other placement are passed over.
            if (row.labelAt != catalog::LabelAt::Paragraph && row.labelAt != catalog::LabelAt::Above &&
                row.labelAt != catalog::LabelAt::Below)
                continue;
            // Nothing is asked of a field without a caption or one that is not visible, nor of a
            // check box.
            if (!row.label || row.kind == FieldKind::CheckBox || !row.visible)
                continue;
            QAccessibleInterface* at =
                QAccessible::queryAccessibleInterface(m_gui->pages().view(field)->spokenWidget());
            // Each relation is a pair of the other interface and the kind of relation, so
            // first().first below is the caption itself. Its role must be static text, which is
            // what a QLabel has.
            const auto labels = at->relations(QAccessible::Label);
            QVERIFY2(!labels.isEmpty(), qPrintable(doc().info(field).name));
            QCOMPARE(labels.first().first->role(), QAccessible::StaticText);
        }
    }
}

// A number typed wrong: the finding comes first in what the screen reader describes.
void TestAccessibility::findingIsPartOfTheDescription()
{
    show(Tab::Card);
    auto* pesel = m_gui->pages().view(u"object222")->focusTarget();
    // A click reaches the field only where it can be seen, so the page is scrolled to it first.
    m_gui->pages().scrollBox(Tab::Card)->ensureWidgetVisible(pesel);
    QTest::mouseClick(pesel, Qt::LeftButton, {}, QPoint(4, 4));
    // The sample has filled the field, so all of it is selected and the typed digits replace it.
    QTest::keyClick(pesel, Qt::Key_A, Qt::ControlModifier);
    // Eleven digits, but the last is wrong: with the PESEL weights 1, 3, 7, 9 repeated, the first
    // ten add up to 217, which calls for 3 as the check digit, not 1.
    QTest::keyClicks(pesel, u"12345678901"_s);
    // Tab takes the focus out of the field, so that the entry is finished before the finding is
    // read.
    QTest::keyClick(pesel, Qt::Key_Tab);
    const QString finding = pesel->property("finding").toString();
    // Must come before the startsWith() check, which an empty finding would always pass.
    QVERIFY(!finding.isEmpty());
    QAccessibleInterface* at = QAccessible::queryAccessibleInterface(pesel);
    QVERIFY(at->text(QAccessible::Description).startsWith(finding));
    // The finding goes into the description only; the name stays as it was.
    QCOMPARE(at->text(QAccessible::Name), u"II.2. PESEL"_s);
    // Put right, the finding goes from the description too.
    QTest::mouseClick(pesel, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(pesel, Qt::Key_A, Qt::ControlModifier);
    // An empty field is enough to put it right, as a missing PESEL brings no finding here.
    QTest::keyClick(pesel, Qt::Key_Delete);
    QTest::keyClick(pesel, Qt::Key_Tab);
    // The same interface is asked again, and it answers with the widget's present state. Nothing
    // at all may be left in the description.
    QCOMPARE(at->text(QAccessible::Description), QString());
}

void TestAccessibility::controlsAroundTheFieldsHaveNames()
{
    // Gives an empty name where there is no interface, so a missing one fails the checks below
    // instead of crashing.
    const auto nameOf = [](QObject* object) {
        QAccessibleInterface* at = QAccessible::queryAccessibleInterface(object);
        return at ? at->text(QAccessible::Name) : QString();
    };
    QCOMPARE(nameOf(m_gui->find<QToolBar>(u"ToolBar1"_s)), u"Pasek narzędzi"_s);
    for (QToolButton* button : m_gui->find<QToolBar>(u"ToolBar1"_s)->findChildren<QToolButton*>()) {
        // Qt puts buttons of its own into a tool bar, such as the one for items that do not fit;
        // only the program's buttons are checked.
        if (!button->objectName().startsWith(u"ToolButton"_s))
            continue;
        QVERIFY2(!nameOf(button).isEmpty(), qPrintable(button->objectName()));
        // The description says the key.
        QVERIFY2(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description).contains(u"Ctrl+"_s),
                 qPrintable(button->objectName()));
    }
    show(Tab::Card);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(m_gui->pageControl()->tabBar());
    QStringList tabs;
    for (int i = 0; i < bar->childCount(); ++i) {
        // The tab bar's children include its scroll buttons as well, so only those with the role
        // of a tab are taken.
        if (bar->child(i)->role() == QAccessible::PageTab)
            tabs << bar->child(i)->text(QAccessible::Name);
    }
    QStringList captions;
    for (int t = 0; t < TabCount; ++t)
        captions << FormPages::caption(Tab(t));
    // Number and order must match too, not only the words.
    QCOMPARE(tabs, captions);
    for (QTabWidget* group : m_gui->pages().groups())
        QVERIFY2(!nameOf(group).isEmpty(), qPrintable(group->objectName()));
    // The cast is not checked, so object223 has to remain a date field.
    auto* date = static_cast<DateField*>(m_gui->pages().view(u"object223")->widget());
    // The button's name is "Kalendarz: " and then the name of its field, which tells one calendar
    // button from another.
    QCOMPARE(nameOf(date->calendarButton()), u"Kalendarz: II.3. Data i miejsce urodzenia: Data"_s);
    HintPanel& panel = m_gui->hintPanel();
    QCOMPARE(nameOf(&m_gui->hintPanel()), u"Panel podpowiedzi"_s);
    QCOMPARE(nameOf(m_gui->memo1()), u"Podpowiedź"_s);
    QCOMPARE(nameOf(panel.codeSearch()->searchLine()), u"Szukaj kodu po słowach"_s);
    QCOMPARE(nameOf(panel.codeSearch()->matchesView()), u"Kody"_s);
    QCOMPARE(nameOf(m_gui->findingsDialog().findChild<QListWidget*>(u"findingsList"_s)), u"Wyniki sprawdzenia"_s);
    // The expand button, under the memo that has the focus.
    show(Tab::Card);
    QWidget* memo = m_gui->pages().view(u"object243")->widget();
    m_gui->pages().scrollBox(Tab::Card)->ensureWidgetVisible(memo);
    // The memo needs the focus before the button is looked at, because the button goes with the
    // memo that has it.
    QTest::mouseClick(memo, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(nameOf(m_gui->find<QPushButton>(u"Button8"_s)), u"Rozwiń"_s);
    QVERIFY(m_gui->find<QPushButton>(u"Button8"_s)->toolTip().contains(u"Ctrl+Shift+"_s));
}

TEREVIN_GUI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
