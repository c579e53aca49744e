#pragma once
// Each open connection takes a descriptor: the soft limit a Linux session starts with (often 1,024)
// would refuse connections long before the server's own caps do.
namespace korvel {

// Raises the process's soft limit of open files to its hard limit where the system has one.
void leverLimiteFichiersOuverts();

}  // namespace korvel
