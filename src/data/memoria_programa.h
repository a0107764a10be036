#pragma once
// The C library's allocator as the program uses it: set once at start-up, and the
// freed heap handed back to the system at the end of a big job.

namespace velmora {

// Blocks up to 32 MB come from the heap, and up to 256 MB freed at its top stay there
// for the next block instead of going back to the system. The PDF writer takes and
// frees two 16 MB buffers for every sheet; with the library's sliding thresholds the
// heap grew by them and was trimmed back on each sheet, their pages faulted in anew:
// a print took half as long again, and three or four times as long on a busy machine.
// Call it once, in main before anything allocates much (and so the benches): set by
// hand, the thresholds stop sliding for good, so they must never change mid-session.
void ajustar_memoria_programa();

// Hands the heap's free memory back to the system (a print ended, the big lists'
// memory released a while after the last one closed): what the high threshold above
// keeps is not kept after the job. Every free page of the heap goes, so the next
// screen faults in what it allocates: not between two screens a user opens in a row.
void devolver_memoria_libre();

} // namespace velmora
