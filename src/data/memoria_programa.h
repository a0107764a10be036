#pragma once
// The C library's allocator as the program uses it: set once at start-up, and the
// freed heap handed back to the system at the end of a big job.

#include <cstddef>

namespace velmora {

// Blocks up to 32 MB come from the heap, and up to 256 MB freed at its top stay there
// for the next block instead of going back to the system. The PDF writer takes and
// frees two 16 MB buffers for every sheet; with the library's sliding thresholds the
// heap grew by them and was trimmed back on each sheet, their pages faulted in anew:
// a print took half as long again, and three or four times as long on a busy machine.
// Call it once, in main before anything allocates much (and so the benches): set by
// hand, the thresholds stop sliding for good, so they must never change mid-session
// (devolver_memoria_libre lowers the trim threshold for one free and sets it back).
void ajustar_memoria_programa();

// Hands the heap's free top back to the system (the big lists' memory released a while
// after a list closed), but for its first 8 MB: what the high threshold above keeps is
// not kept after the job, and a screen's few megabytes stay for the next screen, which
// opens in pages already there (given back, the rental listing opened after a big
// list's release in up to 3.4 times its read with a build beside, 1.8 with them kept).
// The free blocks inside the heap, under memory in use, stay in memory too (a
// trim of the whole heap cost the next screen opened four to seven times its read),
// unless the job left more than a screen's there (over 8 MB: a big list's blocks under
// what a preview left, a job's under another thread's).
void devolver_memoria_libre();

// A big job run on a worker thread beside the windows (a print), made and ended on that
// thread: at its end, the free top of that thread's heap goes back to the system (the
// sheet buffers the PDF writer freed, kept between sheets), but for 8 MB.
// The windows' heap is left as it is: the next screen takes the memory the last one freed
// there without faulting its pages in again.
class MemoriaDeUnTrabajo {
public:
    MemoriaDeUnTrabajo() = default;
    ~MemoriaDeUnTrabajo();
    MemoriaDeUnTrabajo(const MemoriaDeUnTrabajo&) = delete;
    MemoriaDeUnTrabajo& operator=(const MemoriaDeUnTrabajo&) = delete;
};

} // namespace velmora
