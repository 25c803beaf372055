#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QString>

#include <optional>

namespace terevin::render {

// The declarations of the first "@page { … }" rule of the page's print style; "" without one.
QString pageRuleOf(const QByteArray& html);

// The page margins that the rule asks for, in millimetres (left, top, right, bottom as QMarginsF
// keeps them), from its "margin: …": the engine lays out its pages with them, as a browser
// printing the page does.
std::optional<QMarginsF> pageRuleMargins(const QString& pageRule);

// Whether the rule asks for landscape pages: "size: A4 landscape" (or "size: landscape").
bool pageRuleLandscape(const QString& pageRule);

// The margins of --margins: "G,P,D,L" in millimetres (top, right, bottom, left, as in CSS).
bool parseMargins(const QString& text, QMarginsF* margins);

} // namespace terevin::render
