/*
 * Turns clicks on fields into signals about worksheet tabs and notices, and into the worksheet
 * target kept in the session. Fields are recognised by hint number, while the target is stored as
 * a field index. Notices pass through inform(), which drops the silenced ones, and answerNotice()
 * records a silencing in the session.
 */
#include "commands/fieldclicks.h"

#include "session/session.h"

using namespace Qt::StringLiterals;

namespace terevin {

FieldClicks::FieldClicks(Session& session, QObject* parent)
    : QObject(parent)
    , m_session(session)
{}

void FieldClicks::inform(Notice notice, const QString& text)
{
    if (!m_session.isSilenced(notice))
        emit noticeWanted(notice, text);
}

void FieldClicks::answerNotice(Notice notice, bool silence)
{
    if (silence)
        m_session.silence(notice);
}

void FieldClicks::noteClick()
{
    inform(Notice::FieldHints,
           u"Po kliknięciu na niektóre pola do wypełnienia, z prawej strony będzie pojawiał się jego opis."_s);
}

bool FieldClicks::chooseWorksheetTarget(int hint, int field)
{
    // Any other field leaves the earlier target in place, so a composed text still goes to the
    // memo chosen last.
    if (!isCircumstancesMemo(hint) && !isCausesMemo(hint))
        return false;
    m_session.setWorksheetTarget(field);
    return true;
}

void FieldClicks::revealWorksheets(int hint, Tab active, bool byClick)
{
    const QString circumstances = tabCaption(Tab::Circumstances);
    const QString causes = tabCaption(Tab::Causes);
    // The two worksheets are decided separately. Hint 232 with the causes tab in front shows the
    // circumstances and leaves the causes alone; a hint of no receiving memo, with a form in
    // front, hides both.
    if (isCircumstancesMemo(hint)) {
        emit worksheetVisibilityChanged(Tab::Circumstances, true);
        if (byClick)
            inform(Notice::CircumstancesWays,
                   u"Okoliczności wypadku można wypełnić na 2 sposoby:\r\n- samodzielnie w tym polu,\r\n"
                   "- automatycznie, korzystając z zakładki \"%1\"; w tym celu należy zamknąć to okno i kliknąć w "
                   "zakładkę \"%1\""_s.arg(circumstances));
    } else if (active != Tab::Circumstances) {
        emit worksheetVisibilityChanged(Tab::Circumstances, false);
    }
    if (isCausesMemo(hint)) {
        emit worksheetVisibilityChanged(Tab::Causes, true);
        if (byClick)
            inform(Notice::CausesWays,
                   u"Przyczyny wypadku można wypełnić na 2 sposoby:\r\n- samodzielnie w tym polu,\r\n"
                   "- korzystając z podpowiedzi w zakładce \"%1\""_s.arg(causes));
    } else if (active != Tab::Causes) {
        emit worksheetVisibilityChanged(Tab::Causes, false);
    }
}

} // namespace terevin
