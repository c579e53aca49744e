#pragma once
// The five module tables and the troupe's members: the only tables a team member's change may touch.
#include <algorithm>
#include <string_view>

#include "contrats/contrats.hpp"

namespace korvel {

inline constexpr auto kTablesModules = contrats::kTablesModules;

inline constexpr auto kTablesAnnexes = contrats::kTablesAnnexes;

inline bool estTableModifiable(std::string_view table) {
    return std::find(kTablesModules.begin(), kTablesModules.end(), table) != kTablesModules.end() ||
           std::find(kTablesAnnexes.begin(), kTablesAnnexes.end(), table) != kTablesAnnexes.end();
}

}  // namespace korvel
