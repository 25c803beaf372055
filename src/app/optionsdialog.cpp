/*
 * Shows the session's options in check boxes and radio buttons and hands the choices back only on
 * "Ok". showDialog loads the controls from the session before showing them; acceptChoices builds a
 * new set of options from the controls, stores it in the session and announces it. "Anuluj" just
 * hides the dialog: abandoned choices vanish because the next showDialog loads the controls
 * afresh.
 */
#include "app/optionsdialog.h"

#include "session/session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

OptionsDialog::OptionsDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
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
    // Adding both radio buttons to this layout makes them siblings under the group box, so
    // checking one clears the other. acceptChoices relies on that and asks only the first.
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

    connect(ok, &QPushButton::clicked, this, &OptionsDialog::acceptChoices);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(help, &QPushButton::clicked, this, &OptionsDialog::printHelpRequested);
}

void OptionsDialog::showDialog()
{
    showOptions();
    // Centred only while hidden, so a dialog already open stays where the user put it. The size
    // hint serves because the real size may not be settled before the first show.
    if (!isVisible() && screen())
        move(screen()->availableGeometry().center() - QPoint(sizeHint().width() / 2, sizeHint().height() / 2));
    show();
    raise();
    activateWindow();
}

void OptionsDialog::showOptions()
{
    const Options& o = m_session.options();
    (o.exportsAllForms() ? m_exportAll : m_exportOne)->setChecked(true);
    m_hideMessages->setChecked(o.hidesMessages());
    m_wrapHints->setChecked(o.wrapsHints());
}

void OptionsDialog::acceptChoices()
{
    Options o;
    o.exportMode = m_exportAll->isChecked() ? 1 : 0;
    o.hideMessages = m_hideMessages->isChecked() ? 1 : 0;
    o.wrapHints = m_wrapHints->isChecked() ? 1 : 0;
    // The session is updated before the signal, so a directly connected slot that reads the
    // options finds the new ones.
    m_session.setOptions(o);
    emit optionsChosen();
    hide();
}

} // namespace terevin
