#pragma once

#include "document/catalog/row.h"

#include <span>

// The catalog tables, one per tab, each in on-screen order.
namespace terevin::catalog {

std::span<const Row> cardRows();          // "Karta wypadku"
std::span<const Row> protocolRows();      // "Protokół wypadku"
std::span<const Row> statisticalRows();   // "Statystyczna karta wypadku"
std::span<const Row> circumstancesRows(); // "Okoliczności wypadku"
std::span<const Row> causesRows();        // "Przyczyny wypadku"

} // namespace terevin::catalog
