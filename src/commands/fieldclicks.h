#pragma once

#include "document/fieldkind.h"

#include <QObject>

namespace terevin {

class Prompts;
class Session;
enum class Notice : quint8;

// What a click on a field decides besides its hint (klik): the first click's word on the hint
// panel, the memo that the worksheets' "Zatwierdź" writes into, and which worksheet tab shows,
// with the box that tells the two ways of filling it.
class FieldClicks : public QObject {
    Q_OBJECT
public:
    FieldClicks(Session& session, Prompts& prompts, QObject* parent = nullptr);

    // Every click, first of all: the box that says where the descriptions appear, until silenced.
    void noteClick();
    // The field clicked, of hint number hint: one of the four memos that receive a composed text
    // becomes the worksheets' target. True when it did.
    bool chooseWorksheetTarget(int hint, int field);
    // The worksheet of a receiving memo shows; the other goes, unless it is the tab in front.
    void revealWorksheets(int hint, Tab active);

    // The hint numbers of the four memos that receive composed texts.
    static bool isCircumstancesMemo(int hint) { return hint == 440 || hint == 232; }
    static bool isCausesMemo(int hint) { return hint == 450 || hint == 335; }

signals:
    void worksheetVisibilityChanged(Tab worksheet, bool visible);

private:
    // An information box with "OK" and "Nie pokazuj tego komunikatu" (the default, also the
    // answer of Escape), which silences it.
    void inform(Notice notice, const QString& text);

    Session& m_session;
    Prompts& m_prompts;
};

} // namespace terevin
