// The form commands without a window: "Utwórz HTML" as the export mode says, "Utwórz PDF" with
// the engine missing or the document as its output, and what a click decides (which memo the
// worksheets write into, which worksheet shows), each answered by the scripted prompts.
#include "commands/aidcommands.h"
#include "commands/commands.h"
#include "commands/exportcommand.h"
#include "commands/fieldclicks.h"
#include "commands/filecommands.h"
#include "commands/printcommand.h"
#include "document/documentfile.h"
#include "session/session.h"
#include "support/workbench.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using Kind = test::ScriptedPrompts::Kind;
using test::Workbench;

namespace {

const QString NotAForm = u"Wybierz prawidłową zakładkę z dokumentem do wyeksportowania. Do wyboru są:\r\n"
                         "- Karta wypadku,\r\n- Protokół wypadku,\r\n- Statystyczna karta wypadku."_s;

} // namespace

class TestFormCommands : public QObject {
    Q_OBJECT
private slots:
    void htmlExport_data();
    void htmlExport();
    void pdfRefusedOrWithoutEngine();
    void clickDecidesTheWorksheet_data();
    void clickDecidesTheWorksheet();
};

void TestFormCommands::htmlExport_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("active");
    QTest::addColumn<QStringList>("written"); // the forms' files, in the order of their dialogs
    QTest::newRow("the card") << 0 << int(Tab::Card) << QStringList{u"Karta wypadku.htm"_s};
    QTest::newRow("a worksheet") << 0 << int(Tab::Causes) << QStringList{};
    QTest::newRow("all forms") << 1 << int(Tab::Causes)
                               << QStringList{u"Karta wypadku.htm"_s, u"Protokół wypadku.htm"_s, u"Z-KW.htm"_s};
}

// The print-help question comes first ("Nie": the export goes on); each form then has its save
// dialog, and all three are brought to the front in turn.
void TestFormCommands::htmlExport()
{
    QFETCH(int, mode);
    QFETCH(int, active);
    QFETCH(QStringList, written);
    Workbench w;
    w.session.setOptions(Options{mode, 0, 0});
    w.document().setText(u"object211", u"Ala <ma> kota"_s);
    QSignalSpy shown(&w.commands.exports(), &ExportCommand::formShown);
    if (written.isEmpty()) {
        w.prompts.acknowledge();
    } else {
        w.prompts.answer(1);
        for (const QString& name : written)
            w.prompts.chooseFile(w.env.path(name));
    }
    w.commands.exports().exportHtml(Tab(active));

    const auto asked = w.prompts.take();
    if (written.isEmpty()) {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, NotAForm);
        return;
    }
    QCOMPARE(asked.size(), written.size() + 1);
    QCOMPARE(asked.first().question.text, u"Czy chcesz dowiedzieć się, jak przygotować plik HTML do wydruku?"_s);
    for (qsizetype i = 0; i < written.size(); ++i) {
        QCOMPARE(asked.at(i + 1).kind, Kind::Save);
        QVERIFY(asked.at(i + 1).dialog.confirmOverwrite);
        QVERIFY(test::fileContents(w.env.path(written.at(i))).startsWith("<!DOCTYPE html>"));
    }
    QVERIFY(test::fileContents(w.env.path(u"Karta wypadku.htm"_s)).contains("Ala &lt;ma&gt; kota"));
    QCOMPARE(shown.size(), mode == 1 ? 3 : 0);
}

// The document as the output is refused before anything runs; a missing engine says so in the
// engine's message, and nothing is written.
void TestFormCommands::pdfRefusedOrWithoutEngine()
{
    Workbench w;
    const QString document = w.env.path(u"wypadek.qbt"_s);
    QVERIFY(DocumentFile::save(document, w.document()).ok());
    QVERIFY(w.commands.files().open(document));
    const QByteArray before = test::fileContents(document);

    w.prompts.chooseFile(document).acknowledge();
    w.commands.printing().makePdf(Tab::Card);
    auto asked = w.prompts.take();
    QCOMPARE(asked.last().title, u"Błąd!"_s);
    QCOMPARE(asked.last().text, u"Plik wyjściowy jest plikiem dokumentacji: "_s + QDir::toNativeSeparators(document));
    QCOMPARE(test::fileContents(document), before);
    QVERIFY(w.prompts.busyTexts().isEmpty());

    const QString pdf = w.env.path(u"karta.pdf"_s);
    w.prompts.chooseFile(pdf).acknowledge();
    w.commands.printing().makePdf(Tab::Card);
    asked = w.prompts.take();
    QVERIFY2(asked.last().text.startsWith(u"Nie można uruchomić modułu drukowania: nie znaleziono programu "_s),
             qPrintable(asked.last().text));
    QCOMPARE(w.prompts.busyTexts(), QStringList{u"Tworzenie pliku PDF: Karta wypadku..."_s});
    QVERIFY(!QFile::exists(pdf));
}

void TestFormCommands::clickDecidesTheWorksheet_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("active");
    QTest::addColumn<bool>("circumstances"); // shown after the click
    QTest::addColumn<bool>("causes");
    QTest::addColumn<QString>("target"); // the memo the worksheets write into; empty: none yet
    QTest::newRow("card's circumstances") << u"object232"_s << int(Tab::Card) << true << false << u"object232"_s;
    QTest::newRow("protocol's causes") << u"object450"_s << int(Tab::Protocol) << false << true << u"object450"_s;
    QTest::newRow("another field") << u"object211"_s << int(Tab::Card) << false << false << QString();
    QTest::newRow("on the circumstances tab") << u"o005"_s << int(Tab::Circumstances) << true << false << QString();
}

// The worksheet of a receiving memo shows with the message on its two ways (once silenced, never
// again; never for the keyboard); the other goes unless it is in front. "Zatwierdź" writes into
// the memo clicked last.
void TestFormCommands::clickDecidesTheWorksheet()
{
    QFETCH(QString, clicked);
    QFETCH(int, active);
    QFETCH(bool, circumstances);
    QFETCH(bool, causes);
    QFETCH(QString, target);
    Workbench w;
    FieldClicks& clicks = w.commands.clicks();
    std::array<std::optional<bool>, TabCount> visible{};
    connect(&clicks, &FieldClicks::worksheetVisibilityChanged, this,
            [&](Tab worksheet, bool shown) { visible[size_t(worksheet)] = shown; });
    QList<Notice> wanted;
    connect(&clicks, &FieldClicks::noticeWanted, this, [&](Notice notice, const QString&) { wanted << notice; });
    const Document& document = w.document();
    const int field = document.indexOf(clicked);
    const int hint = document.info(field).number;
    const bool receiving = !target.isEmpty();
    QCOMPARE(clicks.chooseWorksheetTarget(hint, field), receiving);
    clicks.revealWorksheets(hint, Tab(active), false); // reached with the keyboard: no message
    QVERIFY(wanted.isEmpty());
    clicks.revealWorksheets(hint, Tab(active));
    QCOMPARE(wanted.size(), receiving ? 1 : 0);
    QVERIFY(w.prompts.asked().isEmpty()); // a message, not a box
    if (receiving)
        clicks.answerNotice(wanted.first(), true); // "Nie pokazuj tego komunikatu"
    QCOMPARE(visible[size_t(Tab::Circumstances)].value_or(true), circumstances);
    QCOMPARE(visible[size_t(Tab::Causes)].value_or(true), causes);
    QCOMPARE(w.session.worksheetTarget(), receiving ? field : -1);
    if (!receiving)
        return;
    wanted.clear();
    clicks.revealWorksheets(hint, Tab(active));
    QVERIFY(wanted.isEmpty()); // silenced

    // "Zatwierdź" of the causes, with "Brak przyczyn", writes into the memo clicked.
    w.document().setChecked(u"o091", true);
    w.commands.aids().composeCauses();
    QVERIFY(!document.text(field).isEmpty());
}

TEREVIN_TEST_MAIN(TestFormCommands)
#include "tst_formcommands.moc"
