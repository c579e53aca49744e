#pragma once
// The allocator keeps the pages a large body freed, for the thread that freed them; asking it to
// give them back keeps a burst of large bodies from leaving the process large for good.
namespace korvel {

// Where the allocator can (glibc); nothing elsewhere.
void rendreMemoireLibreeAuSysteme();

}  // namespace korvel
