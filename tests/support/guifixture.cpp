/*
 * Drives the real main window in a test without a user or the user's own files. The constructor
 * only wires services to the scripted prompts, the recording opener and temporary directories;
 * start() then builds the window from them, and the lookups work through that window, so they need
 * start() first.
 */
#include "support/guifixture.h"

#include "app/fields/fieldwidgets.h"
#include "app/pages/formpages.h"

#include <QDir>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace terevin::test {

QString builtDataDir()
{
    return QString::fromUtf8(TEREVIN_BIN_DIR);
}

QWidget* focusTarget(QWidget* field)
{
    // Composite fields hand over an inner control, because events sent to the outer widget would
    // not reach the part that edits.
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
    services.prompts = &prompts;
    services.opener = &opener;
    services.paths = DataPaths(builtDataDir(), environment.path(u"bin"_s), environment.path(u"config"_s));
    services.documents = documents;
    services.recoveryDir = environment.path(u"recovery"_s);
}

GuiFixture::~GuiFixture()
{
    // A fixture whose start() was never called has no window to close.
    if (m_window) {
        m_window->session().markClean(); // no closing prompt when the test is over
        m_window->close();
    }
}

MainWindow& GuiFixture::start()
{
    m_window = std::make_unique<MainWindow>(services);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the window was not exposed");
    return *m_window;
}

QWidget* GuiFixture::field(const QString& name) const
{
    // An unknown name and a field without a view both give nullptr, so a test should check the
    // result before using it.
    const int index = m_window->document().indexOf(name);
    if (index < 0)
        return nullptr;
    FieldView* view = m_window->pages().view(index);
    return view ? view->widget() : nullptr;
}

void GuiFixture::silenceMessages()
{
    m_window->session().silenceAll(true);
}

} // namespace terevin::test
