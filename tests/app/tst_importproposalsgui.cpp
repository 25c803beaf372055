// The import from the protocol into the statistical card, with what it can also write: the user
// confirms some proposals and leaves others, and the saved file holds exactly those.
#include "aids/imports.h"
#include "app/fields/fieldwidgets.h"
#include "app/hintpanel.h"
#include "app/importproposalsdialog.h"
#include "app/qtprompts.h"
#include "document/documentfile.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

using Kind = test::ScriptedPrompts::Kind;

QByteArray fileBytes(const Document& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DocumentFile::write(document, buffer);
    return buffer.data();
}

} // namespace

class TestImportProposalsGui : public QObject {
    Q_OBJECT
private slots:
    void confirmedProposalsAreSaved_data();
    void confirmedProposalsAreSaved();
    void noProposalsNoQuestion();
    void theDialogTicksByKeyboard();

private:
    // The protocol as the user fills it: the injured person's PESEL typed, a cause ticked in the
    // causes worksheet.
    void fillProtocol(test::GuiFixture& gui);
};

void TestImportProposalsGui::fillProtocol(test::GuiFixture& gui)
{

    gui.setActiveTab(Tab::Protocol);
    QWidget* pesel = gui.field(u"object527"_s);
    pesel->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(pesel, u"85061712341"_s);
    QTest::keyClick(pesel, Qt::Key_Tab);
    QTest::mouseClick(gui.field(u"object450"_s), Qt::LeftButton, {}, QPoint(5, 5)); // shows the causes
    gui.setActiveTab(Tab::Causes);
    QTest::mouseClick(static_cast<ChoiceGroupField*>(gui.field(u"o084"_s))->itemButton(2), Qt::LeftButton);
    QVERIFY(gui.document().isChecked(u"o084", 2)); // "brak nadzoru", code 103
}

void TestImportProposalsGui::confirmedProposalsAreSaved_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::newRow("two of three") << QList<int>{0, 2};
    QTest::newRow("\"Pomiń\"") << QList<int>{};
}

void TestImportProposalsGui::confirmedProposalsAreSaved()
{
    QFETCH(QList<int>, ticked);
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.silenceMessages();
    fillProtocol(gui);
    // What the file would hold after the import alone, and with each confirmed proposal.
    Document expected;
    QBuffer before;
    before.setData(fileBytes(gui.document()));
    before.open(QIODevice::ReadOnly);
    QVERIFY(DocumentFile::read(before, expected).ok());
    aids::importStatisticalFromProtocol(expected);
    if (ticked.contains(0)) {
        expected.setText(u"object001", u"2"_s);
        expected.setText(u"object101", u"kobieta"_s);
    }
    if (ticked.contains(1))
        expected.setText(u"object002", u"1985"_s);
    if (ticked.contains(2)) {
        expected.setText(u"object027", u"103"_s);
        expected.setText(u"object127", u"Brak nadzoru"_s);
    }

    gui.setActiveTab(Tab::Statistical);
    gui.prompts.take();
    gui.prompts.tickProposals(ticked);
    QTest::mouseClick(gui.find<QPushButton>(u"Button3"_s), Qt::LeftButton);
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, Kind::Proposals);
    QStringList rows;
    for (const Prompts::Proposals::Row& row : asked.first().proposals.rows) {
        QVERIFY(row.ticked && row.tickable); // nothing there yet: all proposed, all ticked
        rows << row.text;
    }
    QCOMPARE(rows,
             (QStringList{u"01. Płeć: 2 – kobieta (z numeru PESEL 85061712341)"_s,
                          u"02. Rok urodzenia: 1985 (z numeru PESEL 85061712341)"_s,
                          u"27. Przyczyny wypadku, wiersz 1: 103 – Brak nadzoru (z arkusza „Przyczyny wypadku”)"_s}));
    QCOMPARE(gui.memo1()->toPlainText(), u"Zimportowano dane z Protokołu wypadku"_s);
    // The wording fills in on the page as it does when the user types the code.
    QCOMPARE(qobject_cast<QLineEdit*>(gui.field(u"object127"_s))->text(), expected.text(u"object127"));

    const QString path = gui.environment.path(u"zkw.qbt"_s);
    gui.prompts.chooseFile(path);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(test::fileContents(path), fileBytes(expected));
}

// Where the protocol says nothing more, the import asks nothing, as it always did.
void TestImportProposalsGui::noProposalsNoQuestion()
{
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    gui.setActiveTab(Tab::Statistical);
    QTest::mouseClick(gui.find<QPushButton>(u"Button3"_s), Qt::LeftButton);
    QVERIFY(gui.prompts.asked().isEmpty());
    QCOMPARE(gui.memo1()->toPlainText(), u"Zimportowano dane z Protokołu wypadku"_s);
}

// The real dialog: Space ticks and unticks the current row, a row that cannot be written has no
// box, "Uzupełnij" takes the ticked rows and Escape ("Pomiń") none.
void TestImportProposalsGui::theDialogTicksByKeyboard()
{
    QWidget window;
    window.show();
    QtPrompts prompts(&window);
    const Prompts::Proposals proposals{u"Import z protokołu wypadku"_s,
                                       {{u"01. Płeć: 2"_s, true, true},
                                        {u"02. Rok urodzenia: 1985"_s, true, true},
                                        {u"05. Zawód wykonywany: 723103 — w polu jest teraz: „spawacz”"_s, false, true},
                                        {u"27. Przyczyny wypadku: 103 — brak wolnego wiersza"_s, false, false}}};
    QStringList seen;
    bool focused = false;
    bool boxless = false;
    const auto answer = [&](bool confirm) {
        QTimer::singleShot(0, [&, confirm] {
            auto* dialog = qobject_cast<ImportProposalsDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen << dialog->windowTitle();
            for (QLabel* label : dialog->findChildren<QLabel*>())
                seen << label->text();
            auto* view = dialog->findChild<QListWidget*>(u"importProposals"_s);
            if (!QTest::qWaitForWindowActive(dialog))
                dialog->activateWindow();
            focused = view->hasFocus();
            QTest::keyClick(view, Qt::Key_Space); // row 0 off
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Space); // row 2 on
            QTest::keyClick(view, Qt::Key_Down);  // row 3 cannot be reached
            QTest::keyClick(view, Qt::Key_Space); // row 2 off and on again
            QTest::keyClick(view, Qt::Key_Space);
            boxless =
                !view->item(3)->data(Qt::CheckStateRole).isValid() && !(view->item(3)->flags() & Qt::ItemIsEnabled);
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                seen << button->text();
            if (confirm)
                QTest::mouseClick(dialog->findChild<QPushButton*>(u"proposalsWrite"_s), Qt::LeftButton);
            else
                QTest::keyClick(view, Qt::Key_Escape);
        });
    };
    answer(true);
    QCOMPARE(prompts.confirmProposals(proposals), (QList<int>{1, 2}));
    QVERIFY(focused); // the keys go to the list at once
    QVERIFY(boxless);
    QVERIFY(seen.contains(u"Import z protokołu wypadku"_s));
    QVERIFY(seen.contains(u"Można też uzupełnić:"_s));
    QVERIFY(seen.contains(u"Uzupełnij"_s));
    QVERIFY(seen.contains(u"Pomiń"_s));
    answer(false);
    QCOMPARE(prompts.confirmProposals(proposals), QList<int>{});
}

TEREVIN_GUI_TEST_MAIN(TestImportProposalsGui)
#include "tst_importproposalsgui.moc"
