/*
 * Builds a fixed-size, non-modal window of captions and pictures in a scrolling column, with two
 * buttons laid over its lower edge. The constructor makes all the widgets but only measures the
 * pictures; the list m_pictures remembers which label is waiting for which file. The first change
 * to visible loads them and empties that list. Both buttons merely hide the window, so the same
 * object can be shown again, and one of them also silences the notice in the session.
 */
#include "app/printhelpdialog.h"

#include "session/session.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

constexpr QSize DialogSize(560, 520);

// Plain text is forced because QLabel otherwise guesses the format from the content. The label has
// no parent yet; the layout that takes it in gives it one.
QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace

PrintHelpDialog::PrintHelpDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_scroll(new QScrollArea(this))
    , m_steps(new QWidget)
{
    setObjectName(u"TForm2"_s);
    setWindowTitle(u"Pomoc"_s);
    setModal(false);
    setFixedSize(DialogSize);

    // The scroll area has the steps before they are filled: given it filled, it would measure
    // every step at once, for a dialog that may never show.
    m_scroll->setWidgetResizable(true);
    // The scroll area takes ownership of m_steps here, which was created without a parent.
    m_scroll->setWidget(m_steps);
    auto* steps = new QVBoxLayout(m_steps);
    steps->setSpacing(14);
    // Puts the pieces of one step side by side. The stretch at the end takes the spare width, so
    // the pieces stay together at the left, and adding the row to the column makes m_steps the
    // parent of its widgets.
    const auto line = [&](QList<QWidget*> pieces) {
        auto* row = new QHBoxLayout;
        for (QWidget* w : pieces)
            row->addWidget(w, 0, Qt::AlignVCenter);
        row->addStretch(1);
        steps->addLayout(row);
    };

    steps->addWidget(caption(u"Plik HTML, przygotowany za pomocą wybranej opcji, najlepiej współpracuje z "
                             "preglądarką Mozilla Firefox (testowane na wersji 63.0).\nOtwórz plik HTML za pomocą "
                             "przeglądarki Firefox. Następnie naciśnij "_s +
                             quoted(u"Otwórz menu"_s)));
    line({picture(u"step1-menu-button.png"_s)});
    line({caption(u"Następnie wybierz"_s), picture(u"step2-print-entry.png"_s)});
    line({caption(u"Otworzy się okienko podglądu wydruku, wybierz przycisk"_s),
          picture(u"step3-page-setup-button.png"_s), caption(u"aby przygotować wydruk."_s)});
    steps->addWidget(caption(u"W nowootwarym okienku w zakładce "_s + quoted(u"Opcje formatowania"_s) +
                             u" zaznacz opcję "_s + quoted(u"Drukuj tło (kolory oraz obrazy)"_s) + u'.'));
    line({picture(u"step4-format-options.png"_s)});
    steps->addWidget(caption(u"Natomiast w zakładce "_s + quoted(u"Marginesy oraz nagłówek i stopka"_s) +
                             u", wszystkie sześć pól "_s + quoted(u"Nagłówki i stopki"_s) + u" przestaw na "_s +
                             quoted(u"--brak--"_s)));
    line({picture(u"step5-margins-headers.png"_s)});
    m_sixth = caption(u"Zatwierdź przyciskiem "_s + quoted(u"OK"_s) +
                      u", następnie w oknie podglądu wydruku naciśnij przycisk"_s);
    line({m_sixth, picture(u"step6-print-button.png"_s), caption(u"aby przejść do drukowania."_s)});
    steps->addStretch(1);

    m_scroll->setGeometry(0, 0, DialogSize.width(), DialogSize.height());

    // The buttons stand at the bottom right, over the scrolling area.
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"Button1"_s);
    auto* never = new QPushButton(u"Nie pokazuj więcej tego okna"_s, this);
    never->setObjectName(u"Button2"_s);
    // The positions below are worked out from the buttons' sizes, so each must first take the size
    // its text needs.
    never->adjustSize();
    ok->adjustSize();
    const int y = DialogSize.height() - never->height() - 10;
    never->move(DialogSize.width() - never->width() - 24, y);
    ok->move(never->x() - ok->width() - 8, y);
    // The bottom margin lets the last step scroll clear of the buttons. With a button 30 high, its
    // top is at 520 - 30 - 10 = 480 and the margin is 54, so the column ends 14 pixels above the
    // button, less the frame of the scroll area.
    steps->setContentsMargins(12, 12, 24, never->height() + 24);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    connect(never, &QPushButton::clicked, this, &PrintHelpDialog::neverShowAgain);
}

// The label takes the picture's size at once, read from the file's header, so that the
// steps are laid out as they will show; the picture itself loads when the dialog shows.
QLabel* PrintHelpDialog::picture(const QString& name)
{
    const QString path = u":/printhelp/"_s + name;
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMinimumSize(QImageReader(path).size());
    // The label is paired with its path, for loadPictures() to fill later.
    m_pictures << std::pair{label, path};
    return label;
}

// Clearing the list makes this a one-time step: on later showings the loop has nothing to go
// through and the labels keep their pixmaps.
void PrintHelpDialog::loadPictures()
{
    for (const auto& [label, path] : std::as_const(m_pictures))
        label->setPixmap(QPixmap(path));
    m_pictures.clear();
}

// QWidget's show() and hide() both end up here, so the pictures are loaded however the dialog is
// opened. They are loaded before the base class shows the window, so that it does not appear with
// empty labels first.
void PrintHelpDialog::setVisible(bool visible)
{
    if (visible)
        loadPictures();
    QDialog::setVisible(visible);
}

void PrintHelpDialog::showDialog()
{
    // Centred only when it is about to appear, so a window that is already open stays where the
    // user moved it. On an available area of 1920 by 1040 at the origin the centres are (959, 519)
    // and (279, 259), which puts the dialog at (680, 260).
    if (!isVisible() && screen())
        move(screen()->availableGeometry().center() - rect().center());
    show();
    // An open dialog may lie behind other windows, where show() alone would change nothing.
    raise();
    activateWindow();
}

void PrintHelpDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    scrollToSixthStep();
}

void PrintHelpDialog::scrollToSixthStep()
{
    m_steps->adjustSize();
    const int sixthBottom = m_sixth->mapTo(m_steps, QPoint(0, m_sixth->height())).y();
    m_steps->setMinimumHeight(qMax(sixthBottom + 120, m_scroll->viewport()->height()));
}

void PrintHelpDialog::neverShowAgain()
{
    m_session.silence(Notice::PrintHelp);
    hide();
}

} // namespace terevin
