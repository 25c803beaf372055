#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QString>

#include <optional>

namespace terevin::render {

// The page margins that the page's print style asks for, in millimetres (left, top, right,
// bottom as QMarginsF keeps them), from the first "@page { … margin: … }" rule of the page:
// the engine lays out its pages with them, as a browser printing the page does.
std::optional<QMarginsF> pageRuleMargins(const QByteArray& html);

// Whether the page's print style asks for landscape pages: "@page { size: A4 landscape }" (or
// "size: landscape").
bool pageRuleLandscape(const QByteArray& html);

// The margins of --margins: "G,P,D,L" in millimetres (top, right, bottom, left, as in CSS).
bool parseMargins(const QString& text, QMarginsF* margins);

} // namespace terevin::render
