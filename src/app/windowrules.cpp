#include "app/windowrules.h"

#include "aids/causescomposer.h"
#include "aids/circumstancescomposer.h"
#include "aids/fieldrules.h"
#include "aids/imports.h"
#include "app/hintpanel.h"
#include "app/mainwindow.h"
#include "app/pages/formpages.h"
#include "app/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {
const QString RegulationFile = u"ROZPORZADZENIE MINISTRA PRACY I POLITYKI SPOLECZNEJ z dnia 27 kwietnia 2010.pdf"_s;
const QString ActFile = u"ustawa o ubezpieczeniu spolecznym z tytulu wypadkow przy pracy i chorob zawodowych.pdf"_s;
} // namespace

WindowRules::WindowRules(MainWindow& window)
    : QObject(&window)
    , m_window(window)
    , m_rules(std::make_unique<aids::FieldRules>(window.document(), window.hintPanel().hints()))
{
    connectButtons();
}

WindowRules::~WindowRules() = default;

void WindowRules::connectButtons()
{
    const FormPages& pages = m_window.pages();
    const auto wire = [&](const QString& name, void (WindowRules::*handler)()) {
        if (auto* button = qobject_cast<QPushButton*>(pages.control(name)))
            connect(button, &QPushButton::clicked, this, handler);
    };
    wire(u"Button5"_s, &WindowRules::Button5Click);
    wire(u"Button4"_s, &WindowRules::Button4Click);
    wire(u"Button2"_s, &WindowRules::Button2Click);
    wire(u"Button3"_s, &WindowRules::Button3Click);
    wire(u"Button6"_s, &WindowRules::Button6Click);
    wire(u"Button7"_s, &WindowRules::Button7Click);
}

void WindowRules::changed(int index)
{
    if (m_window.document().info(index).row->change != catalog::OnChange::None)
        m_window.ZMIANA = true;
}

void WindowRules::editingDone(int index)
{
    m_rules->editingDone(index);
}

void WindowRules::afterOpen()
{
    m_rules->afterOpen();
}

void WindowRules::afterNew()
{
    m_rules->afterNew();
}

void WindowRules::reportImport(const QString& line)
{
    m_rules->afterImport();
    m_window.setStatus(line);
}

void WindowRules::Button5Click()
{
    reportImport(aids::importCardFromProtocol(m_window.document()));
}

void WindowRules::Button4Click()
{
    reportImport(aids::importProtocolFromCard(m_window.document()));
}

void WindowRules::Button2Click()
{
    reportImport(aids::importStatisticalFromCard(m_window.document()));
}

void WindowRules::Button3Click()
{
    reportImport(aids::importStatisticalFromProtocol(m_window.document()));
}

void WindowRules::reportTransfer()
{
    const QString name = m_window.document().info(m_window.OKNO).name;
    if (name == u"object440" || name == u"object450")
        m_window.setStatus(u"Dane przekazano do Protokołu wypadku."_s);
    else if (name == u"object232" || name == u"object335")
        m_window.setStatus(u"Dane przekazano do Karty wypadku."_s);
}

void WindowRules::Button6Click()
{
    if (m_window.OKNO < 0)
        return; // the tab is shown only by clicking one of its memos, which sets OKNO
    aids::GroupPages completion{};
    const QList<QTabWidget*>& groups = m_window.pages().groups();
    for (qsizetype g = 0; g < groups.size() && g < qsizetype(completion.size()); ++g)
        completion[size_t(g)] = groups.at(g)->currentIndex() == 1;
    m_window.document().setText(m_window.OKNO, aids::composeCircumstances(m_window.document(), completion));
    reportTransfer();
}

void WindowRules::Button7Click()
{
    if (m_window.OKNO < 0)
        return;
    const aids::ComposedCauses causes = aids::composeCauses(m_window.document());
    m_window.document().setText(m_window.OKNO, causes.text);
    for (const QString& warning : causes.warnings)
        m_window.prompts().tell(Prompts::Icon::None, u"Terevin"_s, warning);
    reportTransfer();
}

void WindowRules::openLegalText(int hintNumber)
{
    QString name;
    if (hintNumber == 5 || hintNumber == 622)
        name = RegulationFile;
    else if (hintNumber == 225)
        name = ActFile;
    else
        return;
    const QString beside = m_window.services().paths.dataFile(u"pdf/"_s + name);
    const QString current = QDir::current().filePath(u"pdf/"_s + name);
    const QString path = QFileInfo::exists(beside) || !QFileInfo::exists(current) ? beside : current;
    if (m_window.services().opener)
        m_window.services().opener->open(QFileInfo(path).absoluteFilePath());
}

} // namespace terevin
