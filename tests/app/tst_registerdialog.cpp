// "Rejestr wypadków" in the window: the register of a folder in a table that sorts and filters,
// a double click that opens the row's document, the register's own values typed into it, and
// the export of what it shows.
#include "../register/registertesting.h"

#include "app/registerdialog.h"
#include "register/registercolumns.h"
#include "register/registermodel.h"
#include "session/session.h"
#include "support/guifixture.h"
#include "support/testenvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace terevin;
using namespace terevin::test;
using Kind = ScriptedPrompts::Kind;

namespace {

FieldValues protocol(const QString& number, const QString& year, const QString& name, const QString& place)
{
    return {{u"object400"_s, number},
            {u"object401"_s, year},
            {u"object428"_s, name},
            {u"object901"_s, place},
            {u"object426"_s, u"02.02."_s + year}};
}

// The texts of one column as the table shows them, top to bottom.
QStringList shownColumn(QTableView* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

QPoint cellCentre(QTableView* table, int row, int column)
{
    return table->visualRect(table->model()->index(row, column)).center();
}

} // namespace

class TestRegisterDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void opensSortsAndFilters();
    void doubleClickOpensTheDocumentAfterThePrompt();
    void typedValueIsKeptAfterReopening();
    void registerShownStaysEditableWhenAReadingFails();
    void exportsWhatTheTableShows();
    void sharedNumbersAndDocumentsBeside();

private:
    // Ctrl+R in the window, the folder chosen, and the reading waited for.
    QTableView* openRegister(GuiFixture& gui, const QString& folder);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestRegisterDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_folder = m_dir->filePath(u"protokoły"_s);
    writeDocument(m_folder + u"/a.qbt"_s, protocol(u"1"_s, u"2026"_s, u"Zenon Bąk"_s, u"Łódź, magazyn"_s));
    writeDocument(m_folder + u"/b.qbt"_s, protocol(u"2"_s, u"2026"_s, u"Łukasz Maj"_s, u"Kraków, hala"_s));
    writeDocument(m_folder + u"/c.qbt"_s, protocol(u"3"_s, u"2026"_s, u"Żaneta Kos"_s, u"Poznań, biuro"_s));
    writeDocument(m_folder + u"/2025/d.qbt"_s, protocol(u"9"_s, u"2025"_s, u"Adam Nowak"_s, u"Gdynia, port"_s));
}

QTableView* TestRegisterDialog::openRegister(GuiFixture& gui, const QString& folder)
{
    gui.prompts.chooseFile(folder);
    QTest::keyClick(&gui.window(), Qt::Key_R, Qt::ControlModifier);
    RegisterDialog& dialog = gui.window().registerDialog();
    [&] { QTRY_VERIFY(!dialog.isReading() && dialog.model().rowCount() > 0); }();
    return gui.find<QTableView>(u"registerTable"_s);
}

void TestRegisterDialog::opensSortsAndFilters()
{
    GuiFixture gui;
    gui.start();
    QVERIFY(gui.find<QToolButton>(u"ToolButtonRegister"_s));
    QVERIFY(gui.fileCommands().open(m_folder + u"/b.qbt"_s));
    QTableView* table = openRegister(gui, m_folder);
    QVERIFY(table);
    // The folder of the open document is proposed.
    const QList<ScriptedPrompts::Record> asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, Kind::Folder);
    QCOMPARE(asked.first().dialog.directory, m_folder);

    // The register's order: by year and number.
    const int names = RegisterColumns::InjuredName;
    QCOMPARE(shownColumn(table, names),
             QStringList({u"Adam Nowak"_s, u"Zenon Bąk"_s, u"Łukasz Maj"_s, u"Żaneta Kos"_s}));
    // Sorted by name as Polish sorts it: Ł after L, Ż after Z.
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(names) + 10, header->height() / 2));
    QCOMPARE(shownColumn(table, names),
             QStringList({u"Adam Nowak"_s, u"Łukasz Maj"_s, u"Zenon Bąk"_s, u"Żaneta Kos"_s}));

    // "lodz" finds "Łódź", without regard to case and diacritics.
    auto* filter = gui.find<QLineEdit>(u"registerFilter"_s);
    QTest::keyClicks(filter, u"lodz"_s);
    QCOMPARE(shownColumn(table, names), QStringList{u"Zenon Bąk"_s});
    QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(filter, Qt::Key_Backspace);
    QCOMPARE(table->model()->rowCount(), 4);

    // The years of the register, latest first, after "every year".
    auto* year = gui.find<QComboBox>(u"registerYear"_s);
    QCOMPARE(year->count(), 3);
    QTest::keyClick(year, Qt::Key_Down);
    QCOMPARE(year->currentText(), u"2026"_s);
    QCOMPARE(table->model()->rowCount(), 3);
    QTest::keyClick(year, Qt::Key_Down);
    QCOMPARE(shownColumn(table, names), QStringList{u"Adam Nowak"_s});
}

// As "Otwórz": unsaved changes are offered for saving first, then the document opens.
void TestRegisterDialog::doubleClickOpensTheDocumentAfterThePrompt()
{
    GuiFixture gui;
    gui.start();
    QTest::keyClicks(gui.field(u"object428"_s), u"niezapisane"_s);
    QVERIFY(gui.session().isModified());
    QTableView* table = openRegister(gui, m_folder);
    gui.prompts.take();

    gui.prompts.answer(1); // "Nie"
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(table, 2, RegisterColumns::InjuredName));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cellCentre(table, 2, RegisterColumns::InjuredName));
    const QList<ScriptedPrompts::Record> asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().question.text, u"Czy chcesz zapisać zmiany w pliku ?"_s);
    QCOMPARE(gui.document().text(u"object428"), u"Łukasz Maj"_s);
    QCOMPARE(gui.session().filePath(), QDir(m_folder).absoluteFilePath(u"b.qbt"_s));
    QVERIFY(!gui.session().isModified());

    // Cancelled, the prompt leaves the open document as it is.
    QTest::keyClick(gui.field(u"object428"_s), Qt::Key_End);
    QTest::keyClicks(gui.field(u"object428"_s), u" zmiana"_s);
    gui.prompts.answer(2); // "Anuluj"
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cellCentre(table, 3, RegisterColumns::InjuredName));
    QCOMPARE(gui.document().text(u"object428"), u"Łukasz Maj zmiana"_s);
}

void TestRegisterDialog::typedValueIsKeptAfterReopening()
{
    GuiFixture gui;
    MainWindow& window = gui.start();
    QTableView* table = openRegister(gui, m_folder);
    const int transfer = RegisterColumns::TransferDate;
    table->setFocus();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(table, 1, transfer));
    QTest::keyClick(table, Qt::Key_2); // a key starts the editing with itself
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), u"2"_s);
    QTest::keyClicks(editor, u"0.03.2026"_s);
    QTest::keyClick(editor, Qt::Key_Return); // the view takes the value once the key is handled
    QTRY_COMPARE(table->model()->index(1, transfer).data().toString(), u"20.03.2026"_s);
    QVERIFY(!QFileInfo::exists(m_folder + u"/a.qbt"_s) || !fileContents(m_folder + u"/a.qbt"_s).contains("20.03.2026"));

    window.registerDialog().close();
    table = openRegister(gui, m_folder);
    QCOMPARE(shownColumn(table, transfer), QStringList({QString(), u"20.03.2026"_s, QString(), QString()}));
    // Kept by the register's database, not by the window.
    const RegisterContents read = RegisterReading::read({m_folder, std::nullopt});
    QCOMPARE(findEntry(read, u"a.qbt"_s)->own.transferDate, u"20.03.2026"_s);
}

// A reading again that cannot take the folder leaves the register shown as it was, its own
// columns still taking what the user types.
void TestRegisterDialog::registerShownStaysEditableWhenAReadingFails()
{
    GuiFixture gui;
    gui.start();
    QTableView* table = openRegister(gui, m_folder);
    const QModelIndex transfer = table->model()->index(1, RegisterColumns::TransferDate);
    QVERIFY(transfer.flags() & Qt::ItemIsEditable);
    QVERIFY(QDir().rename(m_folder, m_folder + u"-gone"_s));
    gui.prompts.take();
    gui.prompts.acknowledge();
    QTest::mouseClick(gui.find<QPushButton>(u"registerReload"_s), Qt::LeftButton);
    RegisterDialog& dialog = gui.window().registerDialog();
    QTRY_VERIFY(!dialog.isReading());
    const QList<ScriptedPrompts::Record> told = gui.prompts.take();
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().text.startsWith(u"Nie można odczytać katalogu"_s));
    QCOMPARE(dialog.model().rowCount(), 4);
    QVERIFY(transfer.flags() & Qt::ItemIsEditable);
}

// The export takes the rows the table shows, in its order, and never goes over a document.
void TestRegisterDialog::exportsWhatTheTableShows()
{
    GuiFixture gui;
    gui.start();
    openRegister(gui, m_folder);
    QTest::keyClicks(gui.find<QLineEdit>(u"registerFilter"_s), u"krakow"_s);
    const QString out = m_dir->filePath(u"rejestr.csv"_s);
    gui.prompts.take();
    gui.prompts.chooseFile(out);
    QTest::mouseClick(gui.find<QPushButton>(u"registerExport"_s), Qt::LeftButton);
    const QList<ScriptedPrompts::Record> asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().dialog.proposedName, u"Rejestr wypadków przy pracy.pdf"_s);
    const QString csv = QString::fromUtf8(fileContents(out));
    QVERIFY(csv.contains(u"Łukasz Maj"_s));
    QVERIFY(!csv.contains(u"Zenon Bąk"_s));

    const QByteArray document = fileContents(m_folder + u"/a.qbt"_s);
    const QString link = m_dir->filePath(u"dokument.csv"_s);
    QVERIFY(QFile::link(m_folder + u"/a.qbt"_s, link));
    gui.prompts.chooseFile(link).acknowledge();
    QTest::mouseClick(gui.find<QPushButton>(u"registerExport"_s), Qt::LeftButton);
    QCOMPARE(gui.prompts.take().last().text, u"plik wyjściowy jest plikiem rejestru: "_s + link);
    QCOMPARE(fileContents(m_folder + u"/a.qbt"_s), document);
}

// Two documents of one number are both shown and marked; the others are listed with the reason.
void TestRegisterDialog::sharedNumbersAndDocumentsBeside()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(testData(u"sample-full.qbt"_s), folder.filePath(u"protokół 7.qbt"_s)));
    QVERIFY(QFile::copy(testData(u"sample-full.qbt"_s), folder.filePath(u"kopia protokołu 7.qbt"_s)));
    writeDocument(folder.filePath(u"a.qbt"_s),
                  protocol(u"1"_s, u"2024"_s, u"Anna Nowak"_s, u"Gliwice, wydział walcowni"_s));
    writeDocument(folder.filePath(u"karta.qbt"_s), {{u"object200"_s, u"Jan Kowalski"_s}});
    GuiFixture gui;
    gui.start();
    QTableView* table = openRegister(gui, folder.path());
    QCOMPARE(table->model()->rowCount(), 3);
    QList<bool> marked;
    for (int row = 0; row < 3; ++row)
        marked << table->model()->index(row, 0).data(RegisterModel::DuplicateRole).toBool();
    QCOMPARE(marked, QList<bool>({false, true, true}));
    auto* outside = gui.find<QListWidget>(u"registerOutside"_s);
    QCOMPARE(outside->count(), 1);
    QCOMPARE(outside->item(0)->text(),
             u"karta.qbt — protokół wypadku nie podaje numeru ani imienia i nazwiska poszkodowanego"_s);
    QCOMPARE(gui.find<QLabel>(u"registerSummary"_s)->text(),
             u"Wpisów w rejestrze: 3, pokazano: 3; dokumentów poza rejestrem: 1; dokumentów o powtórzonym numerze "
             u"protokołu (zaznaczone): 2."_s);
    if (const QString dir = qEnvironmentVariable("TEREVIN_SCREENSHOTS"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        gui.window().registerDialog().grab().save(dir + u"/register-dialog.png"_s);
    }
}

TEREVIN_GUI_TEST_MAIN(TestRegisterDialog)

#include "tst_registerdialog.moc"
