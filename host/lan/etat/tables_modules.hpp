#pragma once
// The five module tables: the only tables a team member's change may touch.
#include <algorithm>
#include <string_view>

#include "contrats/contrats.hpp"

namespace korvel {

inline constexpr auto kTablesModules = contrats::kTablesModules;

inline bool estTableModule(std::string_view table) {
    return std::find(kTablesModules.begin(), kTablesModules.end(), table) != kTablesModules.end();
}

}  // namespace korvel
