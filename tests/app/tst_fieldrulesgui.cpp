// The field rules as the user meets them: through real focus changes and the Enter key,
// never by calling a handler.
#include "app/fields/fieldwidgets.h"
#include "app/hintpanel.h"
#include "app/pages/formpages.h"
#include "commands/filecommands.h"
#include "document/documentfile.h"
#include "support/guifixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using test::focusTarget;

namespace {

// Ends without a full stop, because the user types the measured value straight after it, as
// leavingAgainKeepsWhatWasTypedAfterTheSentence does.
const QString Drunk =
    u"Stwierdzono stan nietrzeźwości u poszkodowanego w momencie wypadku. zawartość alkoholu we krwi"_s;

} // namespace

// A field's rule runs when its editing is done, so the usual course of a test is type() or
// choose(), which leave the focus in the field, then leaveTo(), and only then a look at the
// document or at the enabled state. A check placed before leaveTo() is there to show that the rule
// has not run yet. object211 is the usual field to go to.
class TestFieldRulesGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void payersDocument();
    void reasonsMemos_data();
    void reasonsMemos();
    void intoxicationSentence_data();
    void intoxicationSentence();
    void leavingAgainKeepsWhatWasTypedAfterTheSentence();
    void typedTextLeavesTheMemo();
    void popupIsNotLeavingTheField();
    void preparersName();
    void codeLookup_data();
    void codeLookup();
    void keyboardReachesACodeComboWithItsOwnCodes();
    void insurancePointsOfTheActInForce_data();
    void insurancePointsOfTheActInForce();
    void oldInsurancePointOpensAsStored();
    void headingIsNeverCopied();
    void enterFinishesAnEdit();
    void accidentDateSplit();
    void unitBlock();
    void importsRunTheEnablingRules();

private:
    // Puts the focus into a field, as a click or Tab would.
    void enter(const QString& name, Qt::FocusReason reason = Qt::MouseFocusReason);
    // Moves the focus on to another field: editing done for the one left.
    void leaveTo(const QString& name);
    void choose(const QString& combo, const QString& text);
    void type(const QString& name, const QString& text);
    Document& doc() { return m_gui->document(); }

    // Built by init() and destroyed by cleanup() around each test and each data row, so no row
    // sees the texts, focus or session of the one before.
    std::unique_ptr<test::GuiFixture> m_gui;
};

void TestFieldRulesGui::init()
{
    m_gui = std::make_unique<test::GuiFixture>();
    m_gui->start();
    m_gui->silenceMessages();
    // Widgets get the keyboard focus only in an active window. Without the wait, enter() could
    // time out for reasons that have nothing to do with the rules; if the window never becomes
    // active, the failed check here keeps the test from running at all.
    m_gui->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_gui->window()));
}

void TestFieldRulesGui::cleanup()
{
    m_gui.reset();
}

// The field's tab has to be in front first, since a widget on a hidden page cannot take the focus.
// focusTarget() gives the widget that really holds the focus, which for a compound field need not
// be the field itself.
void TestFieldRulesGui::enter(const QString& name, Qt::FocusReason reason)
{
    const int index = doc().indexOf(name);
    m_gui->setActiveTab(doc().info(index).tab);
    QWidget* target = focusTarget(m_gui->field(name));
    target->setFocus(reason);
    // A failure here returns from enter() only: the calling test is marked as failed but carries
    // on with its next step.
    QTRY_COMPARE(QApplication::focusWidget(), target);
}

// The name is that of the field gone to. The rule that runs belongs to whichever field had the
// focus until now.
void TestFieldRulesGui::leaveTo(const QString& name)
{
    enter(name, Qt::TabFocusReason);
}

void TestFieldRulesGui::choose(const QString& combo, const QString& text)
{
    enter(combo);
    auto* box = static_cast<QComboBox*>(m_gui->field(combo));
    // The match is exact, spaces included: " 6" is found, "6" is not. An unknown text gives index
    // -1, which the comparison below turns into a failure instead of a silently empty choice.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
    QCOMPARE(box->currentText(), text);
}

void TestFieldRulesGui::type(const QString& name, const QString& text)
{
    enter(name);
    QWidget* target = focusTarget(m_gui->field(name));
    // End drops any selection and puts the cursor behind the existing text, so type() appends: "
    // sp. j." typed into "Firma Alfa" gives "Firma Alfa sp. j.".
    QTest::keyClick(target, Qt::Key_End);
    QTest::keyClicks(target, text);
}

// "Brak - firma" disables the two fields but keeps their texts, so choosing a document again
// brings back what was typed.
void TestFieldRulesGui::payersDocument()
{
    type(u"object207"_s, u"ABC"_s);
    type(u"object208"_s, u"123456"_s);
    choose(u"object206"_s, u"Brak - firma"_s);
    leaveTo(u"object211"_s);
    QVERIFY(!m_gui->field(u"object207"_s)->isEnabled());
    QVERIFY(!m_gui->field(u"object208"_s)->isEnabled());
    QCOMPARE(static_cast<QLineEdit*>(m_gui->field(u"object207"_s))->text(), u"ABC"_s); // still shown
    choose(u"object206"_s, u"Paszport"_s);
    leaveTo(u"object211"_s);
    QVERIFY(m_gui->field(u"object207"_s)->isEnabled());
    QCOMPARE(doc().text(u"object208"), u"123456"_s);
}

// The same rule on two forms, whose combos word the choices in different case.
void TestFieldRulesGui::reasonsMemos_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("yes");
    QTest::newRow("card") << u"object234"_s << u"object330"_s << u"nie jest"_s << u"jest"_s;
    QTest::newRow("protocol") << u"object470"_s << u"object472"_s << u"NIE JEST"_s << u"JEST"_s;
}

// The memo can be edited only while the combo says "no"; both "yes" and the empty item disable it.
// The check after each leaveTo() follows those three states in turn.
void TestFieldRulesGui::reasonsMemos()
{
    QFETCH(QString, combo);
    QFETCH(QString, memo);
    QFETCH(QString, no);
    QFETCH(QString, yes);
    choose(combo, no);
    leaveTo(u"object211"_s);
    QVERIFY(m_gui->field(memo)->isEnabled());
    type(memo, u"uzasadnienie"_s);
    choose(combo, yes);
    QVERIFY(m_gui->field(memo)->isEnabled()); // not before the user leaves the combo
    leaveTo(u"object211"_s);
    QVERIFY(!m_gui->field(memo)->isEnabled());
    // Disabling the memo does not empty it: the reasons typed earlier are still in the document.
    QCOMPARE(doc().text(doc().indexOf(memo)), u"uzasadnienie"_s);
    choose(combo, QString()); // the empty item
    leaveTo(u"object211"_s);
    QVERIFY(!m_gui->field(memo)->isEnabled());
}

void TestFieldRulesGui::intoxicationSentence_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("memo");
    QTest::newRow("card") << u"object236"_s << u"object336"_s;
    QTest::newRow("protocol") << u"object453"_s << u"object553"_s;
}

void TestFieldRulesGui::intoxicationSentence()
{
    QFETCH(QString, combo);
    QFETCH(QString, memo);
    // All the choices run in one window, so each sentence has to replace the one before it. The
    // empty choice comes last, when there is a sentence for it to clear.
    const QList<std::pair<QString, QString>> sentences = {
        {u"nie stwierdzono"_s, u"Nie stwierdzono."_s},
        {u"stan nietrzeźwości"_s, Drunk},
        {u"wpływ środków odurzających"_s,
         u"Stwierdzono, że poszkodowany był pod wpływem środków odurzających w momencie wypadku."_s},
        {u"wpływ substancji psychotropowych"_s,
         u"Stwierdzono, że poszkodowany był pod wpływem środków psychotropowych w momencie wypadku."_s},
        {u"odmowa poddania się badaniu"_s, u"Poszkodowany odmówił poddania się badaniu."_s},
        {QString(), QString()}};
    for (const auto& [choice, sentence] : sentences) {
        choose(combo, choice);
        leaveTo(u"object211"_s);
        QCOMPARE(doc().text(doc().indexOf(memo)), sentence);
    }
}

// Leaving the combo again without changing it keeps the alcohol value typed after the sentence.
void TestFieldRulesGui::leavingAgainKeepsWhatWasTypedAfterTheSentence()
{
    choose(u"object236"_s, u"stan nietrzeźwości"_s);
    // Leaves straight into the memo, so that the keys below arrive where the focus is.
    leaveTo(u"object336"_s);
    QCOMPARE(doc().text(u"object336"), Drunk);
    // Ctrl+End goes to the end of the whole text, while End alone would stop at the end of the
    // line if the long sentence is wrapped.
    QTest::keyClick(m_gui->field(u"object336"_s), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(m_gui->field(u"object336"_s), u" 0,5 promila"_s);
    enter(u"object236"_s);
    leaveTo(u"object211"_s);
    QCOMPARE(doc().text(u"object336"), Drunk + u" 0,5 promila"_s);
}

void TestFieldRulesGui::typedTextLeavesTheMemo()
{
    // Text that is none of the listed choices has no sentence of its own, so the memo keeps what
    // it holds, unlike with the empty choice, which clears it.
    doc().setText(u"object553", u"dowody"_s);
    type(u"object453"_s, u"inny opis"_s);
    leaveTo(u"object211"_s);
    QCOMPARE(doc().text(u"object553"), u"dowody"_s);
}

// The combo's own list taking the focus is not leaving the combo.
void TestFieldRulesGui::popupIsNotLeavingTheField()
{
    choose(u"object236"_s, u"nie stwierdzono"_s);
    auto* combo = static_cast<QComboBox*>(m_gui->field(u"object236"_s));
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    // The choice is already made, but the memo stays empty while the list is open. Its sentence
    // comes only when the focus really moves to another field.
    QCOMPARE(doc().text(u"object336"), QString());
    combo->hidePopup();
    leaveTo(u"object211"_s);
    QCOMPARE(doc().text(u"object336"), u"Nie stwierdzono."_s);
}

// object246 follows object209 only when object209 has changed. Leaving it unchanged keeps " sp.
// j.", added by hand; the next real change overwrites the whole name, so "Firma Alfa sp. j."
// becomes "Firma Alfa 2".
void TestFieldRulesGui::preparersName()
{
    type(u"object209"_s, u"Firma Alfa"_s);
    leaveTo(u"object210"_s);
    QCOMPARE(doc().text(u"object246"), u"Firma Alfa"_s);
    type(u"object246"_s, u" sp. j."_s);
    enter(u"object209"_s);
    leaveTo(u"object210"_s); // unchanged: the name typed into object246 stays
    QCOMPARE(doc().text(u"object246"), u"Firma Alfa sp. j."_s);
    type(u"object209"_s, u" 2"_s);
    leaveTo(u"object210"_s);
    QCOMPARE(doc().text(u"object246"), u"Firma Alfa 2"_s);
}

void TestFieldRulesGui::codeLookup_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::newRow("sex") << u"object001"_s << u"2"_s << u"object101"_s;
    QTest::newRow("injury") << u"object008"_s << u"020"_s << u"object108"_s;
    QTest::newRow("material agent") << u"object022"_s << u"07.05"_s << u"object122"_s;
    QTest::newRow("wording with a dash") << u"object018"_s << u"021"_s << u"object118"_s;
    QTest::newRow("fifth row of item 27") << u"object033"_s << u"104"_s << u"object133"_s;
    QTest::newRow("X3") << u"object053"_s << u"214"_s << u"object153"_s;
    // The code starts with a space, as in the combo's list and in the hint lines; it must not be
    // trimmed, as both are matched by exact text.
    QTest::newRow("insurance title") << u"object225"_s << u" 3"_s << u"object325"_s;
}

// The expected wording is read from the hints the session has loaded instead of being written out
// here, so the rows hold only field names and a code.
void TestFieldRulesGui::codeLookup()
{
    QFETCH(QString, combo);
    QFETCH(QString, code);
    QFETCH(QString, description);
    // Needed for the X3 row: until object045 is ticked, object053 is disabled and enter() could
    // not put the focus into it.
    doc().setChecked(doc().indexOf(u"object045"), true); // the X1–X3 block can be edited
    // The hints are found by the number of the field's item; object033, a further row of item 27,
    // is given that number directly.
    const QStringList lines =
        m_gui->session().hints().lines(combo == u"object033" ? 27 : doc().info(doc().indexOf(combo)).number);
    QString wording;
    for (const QString& line : lines) {
        // A code line reads "code - wording". For "020" the prefix "020 - " has 6 characters, the
        // 3 of the code and 3 more, and the wording is the rest. Including the dash keeps a longer
        // code that begins alike from matching.
        if (line.startsWith(code + u" - "_s))
            wording = line.mid(code.size() + 3);
    }
    QVERIFY(!wording.isEmpty());
    choose(combo, code);
    leaveTo(u"object211"_s);
    QCOMPARE(doc().text(doc().indexOf(description)), wording);
    // The insurance title's code is also copied into object334, its leading space included.
    if (combo == u"object225")
        QCOMPARE(doc().text(u"object334"), u" 3"_s);
    // A description corrected by hand survives leaving the combo unchanged.
    type(description, u" (poprawione)"_s);
    enter(combo);
    leaveTo(u"object211"_s);
    QCOMPARE(doc().text(doc().indexOf(description)), wording + u" (poprawione)"_s);
    // An empty code empties the description.
    choose(combo, QString());
    if (combo == u"object033") {
        enter(combo);
        static_cast<QComboBox*>(m_gui->field(combo))->setEditText(QString());
    }
    leaveTo(u"object211"_s);
    QCOMPARE(doc().text(doc().indexOf(description)), QString());
}

// While the panel shows another field's hint, the lookup still reads the combo's own codes.
void TestFieldRulesGui::keyboardReachesACodeComboWithItsOwnCodes()
{
    enter(u"object002"_s);
    // The click, unlike the focus alone, shows the hint, so the panel now holds item 2. That sets
    // the trap: a lookup reading the panel instead of the combo's own item would take a wording
    // from the wrong list.
    QTest::mouseClick(m_gui->field(u"object002"_s), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(m_gui->session().lastHint(), 2);
    enter(u"object003"_s); // the focus alone, which shows no hint
    QTest::keyClicks(m_gui->field(u"object003"_s), u"1"_s);
    QCOMPARE(m_gui->session().lastHint(), 2);
    leaveTo(u"object211"_s);
    QString wording;
    for (const QString& line : m_gui->session().hints().lines(3)) {
        // "1 - " is 4 characters long, and the wording starts right after it.
        if (line.startsWith(u"1 - "_s))
            wording = line.mid(4);
    }
    QVERIFY(!wording.isEmpty());
    QCOMPARE(doc().text(u"object103"), wording);
}

// "Ko" begins the heading "Kończyny górne" of hint 9, but a heading is no code line.
void TestFieldRulesGui::insurancePointsOfTheActInForce_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("wording");
    QTest::addColumn<QString>("finding");
    // An empty finding means that the field must not be marked. "12" is also the beginning of
    // "12a", so the lookup has to take the whole code, not the first line that starts with the
    // keys.
    QTest::newRow("12, its own wording, not that of 12a after it")
        << u"12"_s
        << u"nauki w Krajowej Szkole Administracji Publicznej im. Prezydenta Rzeczypospolitej Polskiej Lecha "
           u"Kaczyńskiego przez słuchaczy pobierających stypendium"_s
        << QString();
    QTest::newRow("12a") << u"12a"_s
                         << u"kształcenia się w szkole doktorskiej przez doktorantów otrzymujących stypendium"_s
                         << QString();
    QTest::newRow("13a")
        << u"13a"_s
        << u"wykonywania pracy na statku morskim przez marynarza, o którym mowa w art. 6 ust. 1 pkt 24 "
           u"ustawy z dnia 13 października 1998 r. o systemie ubezpieczeń społecznych, albo w okresie "
           u"objęcia ubezpieczeniem wypadkowym, jeżeli nastąpiło poza okresem wykonywania pracy"_s
        << QString();
    QTest::newRow("14, repealed") << u"14"_s << u"(uchylony)"_s << u"punkt uchylony — sprawdź tytuł ubezpieczenia"_s;
}

// The point typed into the card's combo and the combo left: its wording as the act words it,
// the number in the sentence of III.4, and a repealed point marked, its wording filled all the same.
void TestFieldRulesGui::insurancePointsOfTheActInForce()
{
    QFETCH(QString, keys);
    QFETCH(QString, wording);
    QFETCH(QString, finding);
    auto* combo = static_cast<QComboBox*>(m_gui->field(u"object225"_s));
    // findText() gives -1 for a missing item, and > 0 rules out the first entry as well.
    QVERIFY(combo->findText(keys, Qt::MatchExactly) > 0);
    enter(u"object225"_s);
    QTest::keyClicks(focusTarget(combo), keys);
    leaveTo(u"object211"_s);
    QCOMPARE(doc().text(u"object225"), keys);
    // The typed point has to end up as the selected list item, not just as free text in the
    // editor.
    QCOMPARE(combo->currentIndex(), combo->findText(keys, Qt::MatchExactly));
    QCOMPARE(doc().text(u"object325"), wording);
    QCOMPARE(doc().text(u"object334"), keys);
    // A property that was never set reads as an empty string, which is what the rows without a
    // finding expect.
    QCOMPARE(combo->property("finding").toString(), finding);
}

// A documentation saved with the old list of points opens with the point and the wording it
// was saved with: nothing is looked up again or changed.
void TestFieldRulesGui::oldInsurancePointOpensAsStored()
{
    Document stored;
    const QString oldWording = u"wykonywania zwykłych czynności związanych z prowadzeniem pozarolniczej działalności "
                               u"w rozumieniu przepisów o systemie ubezpieczeń społecznych"_s;
    // The three fields are stored the way the rule would have left them, with the space in front
    // of the point, so that a lookup on opening would show up as a changed wording.
    stored.setText(u"object225", u" 6"_s);
    stored.setText(u"object325", oldWording);
    stored.setText(u"object334", u" 6"_s);
    const QString path = m_gui->environment.path(u"stary.qbt"_s);
    QVERIFY(DocumentFile::save(path, stored).ok());
    QVERIFY(m_gui->fileCommands().open(path));
    auto* combo = static_cast<QComboBox*>(m_gui->field(u"object225"_s));
    QCOMPARE(combo->currentText(), u" 6"_s);
    QCOMPARE(combo->currentIndex(), combo->findText(u" 6"_s, Qt::MatchExactly));
    QCOMPARE(static_cast<QLineEdit*>(focusTarget(m_gui->field(u"object325"_s)))->text(), oldWording);
    QCOMPARE(doc().text(u"object334"), u" 6"_s);
    // Had opening the file run a rule that wrote to a field, the session would count as modified.
    QVERIFY(!m_gui->session().isModified());
}

void TestFieldRulesGui::headingIsNeverCopied()
{
    // Makes sure the heading really is among the lines of hint 9; without it the test would pass
    // for want of anything to copy.
    QVERIFY(m_gui->session().hints().lines(9).contains(u"Kończyny górne"_s));
    type(u"object109"_s, u"opis wpisany"_s);
    enter(u"object009"_s);
    QApplication::clipboard()->setText(u"Ko"_s);
    QTest::keyClick(m_gui->field(u"object009"_s), Qt::Key_V, Qt::ControlModifier);
    leaveTo(u"object211"_s);
    QCOMPARE(doc().text(u"object009"), u"Ko"_s);
    // "Ko" matches no code, so the description typed by hand stays, whereas an empty code would
    // have cleared it.
    QCOMPARE(doc().text(u"object109"), u"opis wpisany"_s);
}

// Return finishes the edit just as leaving does: object246 is filled at once, while the focus
// stays in object209.
void TestFieldRulesGui::enterFinishesAnEdit()
{
    type(u"object209"_s, u"Beta"_s);
    QTest::keyClick(m_gui->field(u"object209"_s), Qt::Key_Return);
    QCOMPARE(doc().text(u"object246"), u"Beta"_s);
    QCOMPARE(QApplication::focusWidget(), m_gui->field(u"object209"_s));
}

void TestFieldRulesGui::accidentDateSplit()
{
    enter(u"object016"_s);
    auto* edit = static_cast<DateField*>(m_gui->field(u"object016"_s))->lineEdit();
    QTest::keyClick(edit, Qt::Key_Home);
    // Only the digits are typed, from the start of the field; the separators are already there.
    // 05032024 is then split into day 05, month 03 and year 2024.
    QTest::keyClicks(edit, u"05032024"_s);
    leaveTo(u"object017"_s);
    QCOMPARE(doc().text(u"object036"), u"05"_s);
    QCOMPARE(doc().text(u"object037"), u"03"_s);
    QCOMPARE(doc().text(u"object038"), u"2024"_s);
    enter(u"object016"_s);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    leaveTo(u"object017"_s);
    // A cleared date is stored as Document::BlankDate, not as an empty string, while its three
    // parts do become empty.
    QCOMPARE(doc().text(u"object016"), Document::BlankDate);
    for (const QString& part : {u"object036"_s, u"object037"_s, u"object038"_s})
        QCOMPARE(doc().text(doc().indexOf(part)), QString());
}

void TestFieldRulesGui::unitBlock()
{
    m_gui->setActiveTab(Tab::Statistical);
    auto* box = static_cast<CheckBoxField*>(m_gui->field(u"object045"_s))->checkBox();
    doc().setText(u"object051", u"Gliwice"_s);
    // Setting the text above must not count, so that the check after the click shows that ticking
    // the box alone marks the documentation as modified.
    m_gui->session().setModified(false);
    box->click();
    for (const QString& name :
         {u"object051"_s, u"object151"_s, u"object052"_s, u"object152"_s, u"object053"_s, u"object153"_s})
        QVERIFY2(m_gui->field(name)->isEnabled(), qPrintable(name));
    QVERIFY(m_gui->session().isModified());
    // Unticking disables the block again but leaves its contents in the document.
    box->click();
    QVERIFY(!m_gui->field(u"object051"_s)->isEnabled());
    QCOMPARE(doc().text(u"object051"), u"Gliwice"_s);
}

// An import writes choices without running the rules of the fields, then the three
// enabling rules follow what it wrote.
void TestFieldRulesGui::importsRunTheEnablingRules()
{
    MainWindow& w = m_gui->window();
    // The protocol's "NIE JEST" has to arrive in the card as "nie jest", the wording of the card's
    // own combo; a plain copy would not do.
    doc().setText(u"object470", u"NIE JEST"_s);
    doc().setText(u"object472", u"bo tak"_s);
    m_gui->setActiveTab(Tab::Card);
    w.findChild<QPushButton*>(u"Button5"_s)->click();
    QCOMPARE(doc().text(u"object234"), u"nie jest"_s);
    QCOMPARE(doc().text(u"object330"), u"bo tak"_s);
    // Nobody has entered or left object234, so the memo can only have been enabled by the rules
    // run after the import.
    QVERIFY(m_gui->field(u"object330"_s)->isEnabled());
    QCOMPARE(m_gui->memo1()->toPlainText(), u"Zimportowano dane z Protokołu wypadku"_s);
    w.findChild<QPushButton*>(u"Button4"_s)->click();
    QCOMPARE(m_gui->memo1()->toPlainText(), u"Zimportowano dane z Karty wypadku"_s);
    // The third import brings the date over and splits it too: 05.03.2024 puts "03" into
    // object037, the month part that accidentDateSplit gets by typing.
    doc().setText(u"object426", u"05.03.2024"_s);
    w.findChild<QPushButton*>(u"Button3"_s)->click();
    QCOMPARE(doc().text(u"object037"), u"03"_s);
    QVERIFY(m_gui->session().isModified());
}

TEREVIN_GUI_TEST_MAIN(TestFieldRulesGui)
#include "tst_fieldrulesgui.moc"
