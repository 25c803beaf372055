#include "app/optionsdialog.h"

#include "app/mainwindow.h"
#include "app/printhelpdialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

OptionsDialog::OptionsDialog(MainWindow& window)
    : QDialog(&window)
    , m_window(window)
    , m_hideMessages(new QCheckBox(u"Ukryj wszystkie komunikaty"_s))
    , m_wrapHints(new QCheckBox(u"Zawijaj wiersze w polu podpowiedzi"_s))
    , m_exportMode(new QGroupBox(u"Eksport do HTML"_s))
    , m_exportAll(new QRadioButton(u"eksportuj wszystkie dokumenty jednocześnie"_s))
    , m_exportOne(new QRadioButton(u"eksportuj jeden dokument z wybranej zakładki"_s))
{
    setObjectName(u"TForm3"_s);
    setWindowTitle(u"Opcje"_s);
    setModal(false);
    m_hideMessages->setObjectName(u"CheckBox1"_s);
    m_wrapHints->setObjectName(u"CheckBox2"_s);
    m_exportMode->setObjectName(u"RadioGroup1"_s);
    auto* modes = new QVBoxLayout(m_exportMode);
    modes->addWidget(m_exportAll);
    modes->addWidget(m_exportOne);

    auto* help = new QPushButton(u"Pomoc przy drukowaniu pliku HTML"_s);
    help->setObjectName(u"Button3"_s);
    auto* cancel = new QPushButton(u"Anuluj"_s);
    cancel->setObjectName(u"Button2"_s);
    auto* ok = new QPushButton(u"Ok"_s);
    ok->setObjectName(u"Button1"_s);
    ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hideMessages);
    layout->addWidget(m_wrapHints);
    layout->addWidget(m_exportMode);
    layout->addWidget(help, 0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &OptionsDialog::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::Button2Click);
    connect(help, &QPushButton::clicked, this, &OptionsDialog::Button3Click);
}

void OptionsDialog::showDialog()
{
    FormShow();
    if (!isVisible() && screen())
        move(screen()->availableGeometry().center() - QPoint(sizeHint().width() / 2, sizeHint().height() / 2));
    show();
    raise();
    activateWindow();
}

void OptionsDialog::FormShow()
{
    const Options& o = m_window.OPCJA;
    (o.exportMode() == 1 ? m_exportAll : m_exportOne)->setChecked(true);
    m_hideMessages->setChecked(o.hideMessages());
    m_wrapHints->setChecked(o.wrapHints());
}

void OptionsDialog::Button1Click()
{
    Options& o = m_window.OPCJA;
    o.OPCJA[0] = m_exportAll->isChecked() ? 1 : 0;
    o.OPCJA[1] = m_hideMessages->isChecked() ? 1 : 0;
    o.OPCJA[2] = m_wrapHints->isChecked() ? 1 : 0;
    // The choices hold for this run even when the options file cannot be written.
    m_window.writeOptions();
    m_window.applyOptions();
    hide();
}

void OptionsDialog::Button2Click()
{
    hide();
}

void OptionsDialog::Button3Click()
{
    m_window.printHelpDialog().showDialog();
}

} // namespace terevin
