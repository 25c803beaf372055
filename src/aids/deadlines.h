#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace terevin {
class Document;
} // namespace terevin

namespace terevin::aids {

// The terms of the procedure that follow from the dates of the open document: drawing up and
// approving the protocol, the two parts of the Z-KW and keeping the protocol; for a card
// without a protocol, drawing up the card and the Z-KW. Only a reminder: they never block
// anything and never change a value.
struct Deadline {
    enum class State : quint8 {
        Unknown, // a date it is counted from is empty: fill `missingField`
        ToCome,  // not yet done, `due` is today or later
        Missed,  // not done by `due`, or done after it
        Kept,    // done on or before `due`
    };

    QString duty;     // "Statystyczna karta wypadku, część I"
    QString basis;    // the provision it rests on, quoted
    QDate due;        // the last day of the term
    QDate done;       // the date the form gives for its doing, when it has one
    QString doneVerb; // how the row says it was done: "sporządzono", "zatwierdzono"
    int missingField = -1;
    int doneField = -1; // the date field that records its doing; -1 for a period to keep
    State state = State::Unknown;
};

// The terms as of today, in the order of the procedure.
QList<Deadline> deadlines(const Document& document, QDate today);

// A row of the "Terminy" list: "<duty>: do dd.mm.rrrr (za N dni)", "… minął dd.mm.rrrr",
// "… dotrzymany (…)" or "… wypełnij pole „<caption>”".
QString deadlineRow(const Deadline& deadline, QDate today);

} // namespace terevin::aids
