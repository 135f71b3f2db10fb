#pragma once
// How a host process keeps the memory its code frees.
//
// The system allocator of the platform these hosts stand in for keeps freed
// pages in its zones and hands them back to the kernel only under memory
// pressure, so a plug-in that frees and allocates the same few hundred
// kilobytes for every document (the PDF writer's compression buffers) pays
// no system call for it. glibc's allocator instead gives the top of its heap
// back as soon as 128 kB lie free there, and serves large blocks from mmap
// with a threshold that moves as the process runs: in a batch every document
// would shrink the heap and grow it again, with the system calls and page
// faults that costs. A host process calls keepFreedMemoryForReuse() when it
// starts (the simulated QuarkXPress when it is made, the InDesign
// application's runner in its main), before anything allocates much, so that
// it behaves as the real host does; calling it again changes nothing.
// It is a process-wide setting and so belongs to the host's start, never to
// a plug-in or the product's code, which must not change how its host
// allocates.

namespace foundation {

// The heap is given back to the system only when more than kTrimThreshold
// bytes lie free at its top; blocks of kMmapThreshold bytes and more are
// mapped on their own (and unmapped when freed), smaller ones come from the
// heap. Setting either fixes both, as glibc no longer adjusts them.
inline constexpr int kTrimThreshold = 8 << 20;
inline constexpr int kMmapThreshold = 1 << 20;

// Answers whether the allocator took both settings.
bool keepFreedMemoryForReuse();

}  // namespace foundation
