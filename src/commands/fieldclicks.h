#pragma once

#include "document/fieldkind.h"

#include <QObject>

#include <array>

namespace terevin {

class Session;
enum class Notice : quint8;

// What a click on a field decides besides its hint (klik): the first click's word on the hint
// panel, the memo that the worksheets' "Zatwierdź" writes into, and which worksheet tab shows,
// with the message that tells the two ways of filling it. The messages are wanted, not asked: the
// window shows them beside the fields without taking the keyboard, so that what the user types
// after the click goes into the field, and hands back the answer.
class FieldClicks : public QObject {
    Q_OBJECT
public:
    explicit FieldClicks(Session& session, QObject* parent = nullptr);

    // Every click, first of all: the message that says where the descriptions appear, until
    // silenced. A field reached with the keyboard brings no message.
    void noteClick();
    // The field clicked, of hint number hint: one of the four memos that receive a composed text
    // becomes the worksheets' target. True when it did.
    bool chooseWorksheetTarget(int hint, int field);
    // The worksheet of a receiving memo shows; the other goes, unless it is the tab in front. A
    // click also brings the message on the worksheet's ways.
    void revealWorksheets(int hint, Tab active, bool byClick = true);
    // "OK" (silence false) or "Nie pokazuj tego komunikatu" (true) to a message wanted.
    void answerNotice(Notice notice, bool silence);

    // The hint numbers of the four memos that receive composed texts: of each worksheet, the
    // card's memo and the protocol's.
    static constexpr std::array<int, 2> CircumstancesMemos{232, 440};
    static constexpr std::array<int, 2> CausesMemos{335, 450};
    static constexpr const std::array<int, 2>& memosOf(Tab worksheet)
    {
        return worksheet == Tab::Causes ? CausesMemos : CircumstancesMemos;
    }
    static bool isCircumstancesMemo(int hint) { return hint == CircumstancesMemos[0] || hint == CircumstancesMemos[1]; }
    static bool isCausesMemo(int hint) { return hint == CausesMemos[0] || hint == CausesMemos[1]; }

signals:
    void worksheetVisibilityChanged(Tab worksheet, bool visible);
    // An informational message with "OK" and "Nie pokazuj tego komunikatu", which silences it.
    void noticeWanted(Notice notice, const QString& text);

private:
    void inform(Notice notice, const QString& text);

    Session& m_session;
};

} // namespace terevin
