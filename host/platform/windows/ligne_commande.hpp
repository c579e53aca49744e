#pragma once
// CreateProcessW takes one command line, which the started program splits back into its
// arguments by the C runtime's rules (quotes, and backslashes only where they precede a quote).
// Writing each argument so that those rules give it back exactly is the whole job here; no
// shell ever reads this line.
#include <string>
#include <vector>

namespace korvel {

std::wstring ligneCommandeWindows(const std::vector<std::wstring>& arguments);

}  // namespace korvel
