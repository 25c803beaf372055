#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace terevin {
class Document;
class HintStore;
} // namespace terevin

namespace terevin::aids {

class FieldRules;

// A value that the import from the protocol can also write into the statistical card, when the
// user confirms it: what the protocol and the causes worksheet already say.
struct Proposal {
    int target = -1;      // the field it writes
    QString value;        // what it writes there, as if the user typed it
    QString current;      // what the field holds now; empty when the field is free
    QString text;         // the row the user reads: what would be written where, and from what
    bool writable = true; // false when item 27 has no free row left for it
    bool replaces() const { return !current.isEmpty(); }
};

// The proposals for the statistical card, after the import from the protocol has copied its
// fixed fields:
// - 01 sex and 02 year of birth from the injured person's PESEL (object527) when it has no finding;
// - 05 occupation from the protocol's occupation code (object622);
// - item 27's rows from the causes ticked in the causes worksheet that are worded as a code of
//   list 27, as the code lookup reads the list (only the first letter's case may differ: the list
//   begins each wording with a capital), into the free rows ("-" or empty) in order.
// None where the source is empty or the target already holds the same value; a target that
// holds another value is proposed too, for the user to decide (replaces()).
QList<Proposal> proposalsFromProtocol(const Document& document, const HintStore& hints, QDate today);

// Writes each proposal as the user would: the value into its field, then the rules of leaving
// the field, so that the wording of a code fills in beside it.
void writeProposals(Document& document, FieldRules& rules, const QList<Proposal>& proposals);

} // namespace terevin::aids
