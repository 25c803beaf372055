/*
 * Keeps the list of misspelt words in step with the document and the checker, but only while it
 * can be seen. A change in the checker rebuilds it at once, an edit of the document after a short
 * quiet time, and coming into view rebuilds it too, which makes up for changes skipped while
 * hidden. Each row carries the place of its word, which a click sends out through wordRequested.
 */
#include "app/spellingsection.h"

#include "aids/spellchecker.h"
#include "aids/spellingfields.h"
#include "app/findingsdialog.h"
#include "document/document.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The word's place travels with the row, so goToWord never has to read it back from the text
// shown.
constexpr int FieldRole = Qt::UserRole;
constexpr int StartRole = Qt::UserRole + 1;
constexpr int LengthRole = Qt::UserRole + 2;
constexpr int QuietMs = 500;

} // namespace

SpellingSection::SpellingSection(const Document& document, aids::SpellChecker& checker, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_checker(checker)
    , m_summary(new QLabel(this))
    , m_list(new QListWidget(this))
    , m_pending(new QTimer(this))
{
    setObjectName(u"spellingSection"_s);
    auto* heading = new QLabel(u"Pisownia"_s, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setBuddy(m_list);
    m_summary->setObjectName(u"spellingSummary"_s);
    m_summary->setWordWrap(true);
    m_list->setObjectName(u"spellingList"_s);
    m_list->setAccessibleName(heading->text());
    m_list->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);

    m_pending->setSingleShot(true);
    m_pending->setInterval(QuietMs);
    connect(m_pending, &QTimer::timeout, this, &SpellingSection::showMisspellings);
    const auto goToWord = [this](QListWidgetItem* item) {
        emit wordRequested(item->data(FieldRole).toInt(), item->data(StartRole).toLongLong(),
                           item->data(LengthRole).toLongLong());
    };
    connect(m_list, &QListWidget::itemClicked, this, goToWord);
    connect(m_list, &QListWidget::itemActivated, this, goToWord);
    connect(&checker, &aids::SpellChecker::changed, this, [this] {
        if (isVisible())
            showMisspellings();
    });
    // Each edit starts the timer afresh: after keystrokes at 0, 200 and 400 ms the list is rebuilt
    // once, at 900 ms.
    connect(&document, &Document::fieldChanged, this, [this] {
        if (isVisible())
            m_pending->start();
    });
}

void SpellingSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showMisspellings();
}

void SpellingSection::showMisspellings()
{
    // This rebuild covers the edits the timer was waiting for.
    m_pending->stop();
    const int current = m_list->currentRow();
    m_list->clear();
    // The list is already empty here, so no words from an earlier check remain behind the states
    // that return early and hide it.
    switch (m_checker.state()) {
    case aids::SpellChecker::State::Off:
    case aids::SpellChecker::State::NoDictionary:
        m_summary->setText(u"Pisowni nie sprawdzono: %1."_s.arg(m_checker.failure()));
        m_list->hide();
        return;
    case aids::SpellChecker::State::Loading:
        m_summary->setText(u"Trwa wczytywanie słownika…"_s);
        m_list->hide();
        return;
    case aids::SpellChecker::State::Ready:
        break;
    }
    for (const aids::Misspelling& misspelt : aids::misspellings(m_document, m_checker)) {
        QString text = u"%1: „%2”"_s.arg(FindingsDialog::caption(m_document, misspelt.field), misspelt.word);
        if (misspelt.count > 1)
            text += u" (%1×)"_s.arg(misspelt.count);
        auto* item = new QListWidgetItem(text, m_list);
        item->setData(FieldRole, misspelt.field);
        item->setData(StartRole, qlonglong(misspelt.start));
        item->setData(LengthRole, qlonglong(misspelt.word.size()));
    }
    const int count = m_list->count();
    m_summary->setText(count == 0 ? u"Nie znaleziono wyrazów spoza słownika."_s
                                  : u"Wyrazy spoza słownika: %1. Kliknij wiersz, aby przejść do wyrazu."_s.arg(count));
    m_list->setVisible(count > 0);
    // The selection returns to the same row number, not to the same word, and is held inside the
    // shorter list: row 4 of a list cut to three rows becomes row 2.
    if (current >= 0 && count > 0)
        m_list->setCurrentRow(std::min(current, count - 1));
}

} // namespace terevin
