/*
 * Runs the real main window for the GUI tests. The constructor only prepares directories and
 * services, start() builds the Editor from them, and the destructor closes the window. Whatever
 * changes the services, such as openCopyAtStart(), therefore belongs before start(), while the
 * accessors reach through the Editor and need it to exist.
 */
#include "support/guifixture.h"

#include "app/fields/fieldwidgets.h"
#include "app/pages/formpages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace terevin::test {

QString builtDataDir()
{
    return QString::fromUtf8(TEREVIN_BIN_DIR);
}

QWidget* focusTarget(QWidget* field)
{
    // A failed qobject_cast gives null, also for a null field, so null comes back as null.
    if (auto* date = qobject_cast<DateField*>(field))
        return date->lineEdit();
    if (auto* group = qobject_cast<ChoiceGroupField*>(field))
        return group->itemButton(0);
    if (auto* box = qobject_cast<CheckBoxField*>(field))
        return box->checkBox();
    return field;
}

GuiFixture::GuiFixture(const QStringList& documents)
{
    QDir().mkpath(environment.path(u"bin"_s));
    QDir().mkpath(environment.path(u"config"_s));
    // The services keep pointers to members of the fixture; m_editor is declared last and so
    // destroyed first, while these still live.
    services.prompts = &prompts;
    services.opener = &opener;
    services.paths = DataPaths(builtDataDir(), environment.path(u"bin"_s), environment.path(u"config"_s));
    services.documents = documents;
    services.recoveryDir = environment.path(u"recovery"_s);
}

GuiFixture::~GuiFixture()
{
    // Without start() there is no Editor, and session() would dereference null.
    if (m_editor) {
        session().markClean(); // no closing prompt when the test is over
        window().close();
    }
}

MainWindow& GuiFixture::start()
{
    m_editor = std::make_unique<Editor>(services);
    window().show();
    if (!QTest::qWaitForWindowExposed(&window()))
        qWarning("the window was not exposed");
    return window();
}

QTabWidget* GuiFixture::pageControl() const
{
    return find<QTabWidget>(u"PageControl1"_s);
}

Tab GuiFixture::activeTab() const
{
    // The Tab values serve as page indexes, so both orders must agree; hiding a page does not
    // shift the others.
    return Tab(pageControl()->currentIndex());
}

void GuiFixture::setActiveTab(Tab tab) const
{
    pageControl()->setCurrentIndex(int(tab));
}

bool GuiFixture::isWorksheetVisible(Tab tab) const
{
    return pageControl()->isTabVisible(int(tab));
}

void GuiFixture::setWorksheetVisible(Tab tab, bool visible) const
{
    pageControl()->setTabVisible(int(tab), visible);
}

QToolButton* GuiFixture::toolButton(int number) const
{
    return find<QToolButton>(u"ToolButton%1"_s.arg(number));
}

FormPages& GuiFixture::pages() const
{
    // The reference needs the part to exist: a failed lookup is not reported here.
    return *find<FormPages>(u"FormPages"_s);
}

HintPanel& GuiFixture::hintPanel() const
{
    return *find<HintPanel>(u"HintPanel"_s);
}

QPlainTextEdit* GuiFixture::memo1() const
{
    return inHintPanel<QPlainTextEdit>(u"Memo1"_s);
}

OptionsDialog& GuiFixture::optionsDialog() const
{
    return *find<OptionsDialog>(u"TForm3"_s);
}

PrintHelpDialog& GuiFixture::printHelpDialog() const
{
    return *find<PrintHelpDialog>(u"TForm2"_s);
}

FindingsDialog& GuiFixture::findingsDialog() const
{
    return *find<FindingsDialog>(u"FindingsDialog"_s);
}

QWidget* GuiFixture::field(const QString& name) const
{
    // Null means either an unknown name or a field without a view.
    const int index = document().indexOf(name);
    if (index < 0)
        return nullptr;
    FieldView* view = pages().view(index);
    return view ? view->widget() : nullptr;
}

void GuiFixture::openCopyAtStart(const QString& fixture)
{
    const QString copy = environment.path(QFileInfo(fixture).fileName());
    // QFile::copy() does not overwrite, so an earlier copy of that name would make it fail.
    QFile::remove(copy);
    if (!QFile::copy(testData(fixture), copy))
        qWarning("cannot copy %s", qPrintable(fixture));
    // Replaces the constructor's list, even after a failed copy.
    services.documents = {copy};
}

void GuiFixture::silenceMessages()
{
    session().silenceAll(true);
}

} // namespace terevin::test
