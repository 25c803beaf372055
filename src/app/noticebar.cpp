/*
 * Keeps informational messages in a queue and shows the one at its head, so the queue alone
 * decides whether the bar is visible and what it says. Posting appends to the queue and answering
 * removes the head; both then redraw through the same routine, which hides the bar once nothing is
 * left. Both buttons and the Escape key lead to one answer routine, which reports the message's
 * number and the choice by signal.
 */
#include "app/noticebar.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

NoticeBar::NoticeBar(QWidget* parent)
    : QFrame(parent)
    , m_icon(new QLabel(this))
    , m_text(new QLabel(this))
    , m_ok(new QPushButton(u"OK"_s, this))
    , m_silence(new QPushButton(u"Nie pokazuj tego komunikatu"_s, this))
{
    setObjectName(u"noticeBar"_s);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    const QString title = u"Informacja"_s;
    setAccessibleName(title);

    // Its place is kept from the start (the style's large icons, as the information icon is), so the
    // bar measures the same before the icon comes.
    const int iconSize = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    m_icon->setMinimumSize(iconSize, iconSize);
    m_icon->setAlignment(Qt::AlignTop);
    auto* heading = new QLabel(title, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_text->setObjectName(u"noticeText"_s);
    m_text->setWordWrap(true);
    // Without this the label would guess the format, and a text that looks like markup would be
    // rendered instead of shown literally.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_ok->setObjectName(u"noticeOk"_s);
    m_silence->setObjectName(u"noticeSilence"_s);
    for (QPushButton* button : {m_ok, m_silence}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus); // a click on it leaves the focus in the field
    }

    auto* words = new QVBoxLayout;
    words->addWidget(heading);
    words->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_silence);
    words->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_icon);
    layout->addLayout(words, 1);
    hide();

    connect(m_ok, &QPushButton::clicked, this, [this] { answer(Ok); });
    connect(m_silence, &QPushButton::clicked, this, [this] { answer(DoNotShowAgain); });
}

void NoticeBar::post(int notice, const QString& text)
{
    // Only the number is compared: a repeated number with a different text is dropped and the
    // earlier text stays.
    for (const Posted& posted : std::as_const(m_queue)) {
        if (posted.notice == notice)
            return;
    }
    m_queue.append({notice, text});
    // With a longer queue another message is standing, and the new one waits for its answer.
    if (m_queue.size() == 1)
        showFirst();
}

QString NoticeBar::text() const
{
    return m_queue.isEmpty() ? QString() : m_queue.first().text;
}

void NoticeBar::showFirst()
{
    if (m_queue.isEmpty()) {
        hide();
        return;
    }
    if (m_icon->pixmap().isNull()) {
        // Taken when first needed: the style looks it up in the desktop's icon theme, whose index
        // it would read at every start.
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    }
    m_text->setText(m_queue.first().text);
    setAccessibleDescription(m_queue.first().text);
    show();
    // The bar takes no focus, so the alert tells assistive technology about it; the description is
    // set beforehand.
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}

void NoticeBar::answer(Answer answer)
{
    if (m_queue.isEmpty())
        return;
    // The head leaves before the signal goes out. With 3 and 7 queued, receivers of answered(3)
    // already find 7 standing, and may post 3 again.
    const int notice = m_queue.takeFirst().notice;
    showFirst();
    emit answered(notice, answer);
}

void NoticeBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        answer(DoNotShowAgain);
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace terevin
